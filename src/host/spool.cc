/*
 * Keeps appended bytes for later reads at any offset, in a nameless temporary file or in a string.
 * The file version gathers bytes in memory and writes them in large pieces; a read that reaches
 * beyond the file's content flushes first, so appended bytes are readable at once. Reads and
 * writes name their own offsets, so neither depends on a shared file position.
 */
#include "host/spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/file_system.h"

namespace vorlane {
namespace {

constexpr size_t kWriteBytes = size_t{1} << 20;  // [bytes] gathered before a write

// An unnamed file open for reading and writing in dir; -1 when none can be made.
int OpenUnnamed(const std::string& dir) {
#ifdef O_TMPFILE
  // O_EXCL beside O_TMPFILE keeps the file from ever being linked to a name. A directory whose
  // file system lacks O_TMPFILE falls through to the named way below.
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  // Without O_TMPFILE: a file of our own name, removed at once.
  std::string path = dir + "/vorlane-spool-XXXXXX";
  int named = ::mkostemp(path.data(), O_CLOEXEC);
  if (named < 0) return -1;
  ::unlink(path.c_str());
  return named;
}

// Owns fd_. The spool's content is the first written_ bytes of the file followed by pending_.
class FileSpool : public Spool {
 public:
  explicit FileSpool(int fd) : fd_(fd) {}
  ~FileSpool() override { ::close(fd_); }
  int Append(std::string_view bytes) override {
    pending_.append(bytes);
    return pending_.size() >= kWriteBytes ? Flush() : 0;
  }
  int64_t ReadAt(int64_t offset, char* buffer, int64_t n) override {
    if (offset + n > written_)
      if (int error = Flush()) return -error;
    while (true) {
      ssize_t got = ::pread(fd_, buffer, static_cast<size_t>(n), offset);
      if (got >= 0) return got;
      if (errno != EINTR) return -ErrorNumberFor(errno, "");
    }
  }
  int Clear() override {
    pending_.clear();
    written_ = 0;
    return ::ftruncate(fd_, 0) == 0 ? 0 : ErrorNumberFor(errno, "");
  }

 private:
  int Flush() {
    const char* p = pending_.data();
    size_t left = pending_.size();
    while (left > 0) {
      ssize_t put = ::pwrite(fd_, p, left, written_);
      if (put < 0 && errno == EINTR) continue;
      // A write that puts nothing is taken as a full disk; looping on it might never end.
      if (put <= 0) return ErrorNumberFor(put < 0 ? errno : ENOSPC, "");
      p += put;
      left -= static_cast<size_t>(put);
      written_ += put;
    }
    pending_.clear();
    return 0;
  }
  int fd_;
  std::string pending_;  // appended, not yet written
  int64_t written_ = 0;  // [bytes] in the file
};

class MemorySpool : public Spool {
 public:
  int Append(std::string_view bytes) override {
    bytes_.append(bytes);
    return 0;
  }
  int64_t ReadAt(int64_t offset, char* buffer, int64_t n) override {
    // Without this return an offset past the end would wrap the unsigned subtraction below to a
    // huge count.
    if (offset >= static_cast<int64_t>(bytes_.size())) return 0;
    const size_t count =
        std::min(bytes_.size() - static_cast<size_t>(offset), static_cast<size_t>(n));
    std::memcpy(buffer, bytes_.data() + offset, count);
    return static_cast<int64_t>(count);
  }
  int Clear() override {
    bytes_.clear();
    return 0;
  }

 private:
  std::string bytes_;
};

}  // namespace

std::unique_ptr<Spool> MakeFileSpool(int* error) {
  std::string dirs[3];
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && *tmpdir) dirs[0] = tmpdir;
  dirs[1] = "/tmp";
  dirs[2] = ".";
  int last = 0;
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    int fd = OpenUnnamed(dir);
    if (fd >= 0) return std::make_unique<FileSpool>(fd);
    // A later directory's error replaces an earlier one, so the last one tried is reported.
    last = errno;
  }
  *error = ErrorNumberFor(last, "");
  return nullptr;
}

std::unique_ptr<Spool> MakeMemorySpool(int*) { return std::make_unique<MemorySpool>(); }

}  // namespace vorlane
