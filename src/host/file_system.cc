#include "host/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/error_numbers.h"
#include "host/host.h"

namespace vorlane {

std::string HostPath(std::string_view dos) {
  std::string out;
  size_t i = 0;
  if (dos.size() >= 2 && dos[1] == ':' &&
      ((dos[0] >= 'A' && dos[0] <= 'Z') || (dos[0] >= 'a' && dos[0] <= 'z'))) {
    i = 2;  // "X:\" is the root, "X:" alone the current directory
  }
  out.assign(dos.substr(i));
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string DisplayPath(std::string_view dos) {
  std::string out(dos);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Finds an entry of dir whose name equals name ignoring case (a-z only).
bool FindFolded(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  std::string best;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      // Several spellings: take the smallest by bytes, so the choice is stable.
      if (!ok || best > e->d_name) best = e->d_name;
      ok = true;
    }
  }
  ::closedir(d);
  if (ok) *found = best;
  return ok;
}

}  // namespace

std::string ResolveCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string out;
  size_t i = 0;
  if (path[0] == '/') {
    out = "/";
    i = 1;
  }
  bool resolving = true;
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    std::string comp = path.substr(i, slash - i);
    if (!comp.empty()) {
      std::string dir = out;
      std::string candidate = out + comp;
      if (resolving && !Exists(candidate)) {
        std::string found;
        std::string base = dir.empty() ? "." : dir;
        // DOS ignores a trailing dot: "README." names README.
        std::string bare = comp;
        while (!bare.empty() && bare.back() == '.') bare.pop_back();
        bool dotted = comp != "." && comp != ".." && !bare.empty() && bare != comp;
        if (comp != "." && comp != ".." && FindFolded(base, comp, &found)) {
          candidate = out + found;
        } else if (dotted && Exists(out + bare)) {
          candidate = out + bare;
        } else if (dotted && FindFolded(base, bare, &found)) {
          candidate = out + found;
        } else {
          resolving = false;
        }
      }
      out = candidate;
    }
    if (slash < path.size()) out += '/';
    i = slash + 1;
  }
  return out;
}

namespace {
int gLastErrno = 0;  // of the last failure ErrorNumberFor mapped
}  // namespace

std::string SystemReason() { return gLastErrno ? std::strerror(gLastErrno) : ""; }
void ForgetSystemReason() { gLastErrno = 0; }

int ErrorNumberFor(int err, const std::string& hostPath) {
  gLastErrno = err;
  switch (err) {
    case ENOENT: {
      size_t slash = hostPath.rfind('/');
      if (slash != std::string::npos && slash > 0) {
        struct stat st;
        std::string parent = hostPath.substr(0, slash);
        if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kErrPathNotFound;
      }
      return kErrFileNotFound;
    }
    case ENOTDIR: return kErrPathNotFound;
    case EACCES: case EPERM: case EROFS: return kErrPermissionDenied;
    case ENOSPC: case EDQUOT: return kErrDiskFull;
    case EIO: return kErrDeviceIO;
    case EMFILE: case ENFILE: return kErrTooManyFiles;
    case ENXIO: case ENODEV: return kErrDeviceUnavailable;
    case ETIMEDOUT: case EBUSY: return kErrDeviceTimeout;
    case ENAMETOOLONG: return kErrBadFileName;
    case EISDIR: return kErrPathFileAccess;
    default: return kErrPathFileAccess;
  }
}

bool PathExists(std::string_view dosPath) { return Exists(ResolveCase(HostPath(dosPath))); }

namespace {

FileId IdOf(const struct stat& st) {
  return FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

bool RegularFileId(const std::string& hostPath, FileId* id) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *id = IdOf(st);
  return true;
}

bool StandardInputFileId(FileId* id) {
  struct stat st;
  if (::fstat(STDIN_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *id = IdOf(st);
  return true;
}

bool FindRegularFile(std::string_view dosPath, FileId* id) {
  std::string path = HostPath(dosPath);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) path = ResolveCase(path);
  return RegularFileId(path, id);
}

bool HostPathExists(const std::string& hostPath) { return Exists(hostPath); }

ByteReader::~ByteReader() { Close(); }

int ByteReader::Open(std::string_view dosPath) {
  Close();
  // The exact spelling opens without the lookup that case resolution costs;
  // resolution only changes a path that does not exist as given, so any
  // failure but an interrupted wait goes the resolving way, as before.
  hostPath_ = HostPath(dosPath);
  int fd = ::open(hostPath_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno != EINTR) {
    hostPath_ = ResolveCase(hostPath_);
    fd = ::open(hostPath_.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return ErrorNumberFor(errno, hostPath_);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int e = ErrorNumberFor(errno, hostPath_);
    ::close(fd);
    return e;
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kErrPathFileAccess;
  }
  fd_ = fd;
  size_ = S_ISREG(st.st_mode) ? st.st_size : 0;
  regular_ = S_ISREG(st.st_mode);
  return 0;
}

int ByteReader::OpenRegular(std::string_view dosPath) {
  Close();
  // Never waits: a FIFO opens at once without a writer, and is then refused
  // like a device or a directory. (The listing holds none of them; one can
  // only take a listed file's place before it is read.)
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  hostPath_ = HostPath(dosPath);
  int fd = ::open(hostPath_.c_str(), kFlags);
  if (fd < 0 && errno != EINTR) {
    hostPath_ = ResolveCase(hostPath_);
    fd = ::open(hostPath_.c_str(), kFlags);
  }
  if (fd < 0) return ErrorNumberFor(errno, hostPath_);
  struct stat st;
  int e = ::fstat(fd, &st) != 0 ? ErrorNumberFor(errno, hostPath_) : 0;
  if (!e && !S_ISREG(st.st_mode)) e = kErrPathFileAccess;
  if (e) {
    ::close(fd);
    return e;
  }
  fd_ = fd;
  size_ = st.st_size;
  regular_ = true;
  return 0;
}

int ByteReader::OpenIdentified(const std::string& hostPath, const FileId& id) {
  Close();
  hostPath_ = hostPath;
  int fd = ::open(hostPath_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? kErrPathFileAccess : ErrorNumberFor(errno, hostPath_);
  struct stat st;
  // The owner too: a file of someone else may reuse the number of a deleted one.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(IdOf(st) == id) ||
      st.st_uid != ::geteuid()) {
    ::close(fd);
    return kErrPathFileAccess;
  }
  fd_ = fd;
  size_ = st.st_size;
  regular_ = true;
  return 0;
}

int64_t ByteReader::Read(char* buffer, int64_t n) {
  while (true) {
    ssize_t got = ::read(fd_, buffer, static_cast<size_t>(n));
    if (got >= 0) return got;
    if (errno == EINTR && !AbortSignalled()) continue;
    return -ErrorNumberFor(errno, hostPath_);
  }
}

int64_t ByteReader::ReadAt(int64_t offset, char* buffer, int64_t n) {
  while (true) {
    ssize_t got = ::pread(fd_, buffer, static_cast<size_t>(n), offset);
    if (got >= 0) return got;
    if (errno == EINTR && !AbortSignalled()) continue;
    return -ErrorNumberFor(errno, hostPath_);
  }
}

int ByteReader::Seek(int64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
    return ErrorNumberFor(errno, hostPath_);
  return 0;
}

int ByteReader::Rewind() {
  if (::lseek(fd_, 0, SEEK_SET) == 0) return 0;
  return ErrorNumberFor(errno, hostPath_);
}

void ByteReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  regular_ = false;
}

void LineReader::Reset(bool snapshot) {
  buffer_.clear();
  pos_ = 0;
  eof_ = false;
  failed_ = tooLong_ = false;
  searched_ = 0;
  left_ = snapshot ? file_.Size() : -1;
}

int LineReader::Open(std::string_view dosPath, bool snapshot) {
  int error = file_.Open(dosPath);
  Reset(snapshot && !error);
  return error;
}

int LineReader::OpenIdentified(const std::string& hostPath, const FileId& id, bool snapshot,
                               int64_t from) {
  int error = file_.OpenIdentified(hostPath, id);
  if (!error && from > 0) error = file_.Seek(from);
  Reset(snapshot && !error);
  if (left_ > 0) left_ = std::max<int64_t>(left_ - from, 0);
  return error;
}

bool LineReader::ReadLine(std::string& line) {
  constexpr int64_t kBlock = 1 << 16;
  while (true) {
    // Bytes already searched hold no LF: a long line is scanned once.
    size_t lf = buffer_.find('\n', std::max(pos_, searched_));
    if (lf != std::string::npos) {
      line.assign(buffer_, pos_, lf - pos_);
      pos_ = lf + 1;
      searched_ = pos_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return !Overlong(line.size());
    }
    searched_ = buffer_.size();
    // Past the limit even without the CR of a line end still to come: the
    // rest of it is never collected.
    if (limit_ > 0 && buffer_.size() - pos_ > limit_ + 1 && Overlong(buffer_.size() - pos_ - 1))
      return false;
    if (eof_) {
      if (pos_ >= buffer_.size()) return false;
      line.assign(buffer_, pos_, std::string::npos);
      pos_ = buffer_.size();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return !Overlong(line.size());
    }
    // A source without line ends (a device, an endless pipe) must not keep
    // Ctrl+C waiting: the reading stops and the caller serves the abort.
    if (AbortSignalled()) {
      failed_ = true;
      return false;
    }
    buffer_.erase(0, pos_);
    searched_ -= pos_;
    pos_ = 0;
    int64_t want = left_ >= 0 && left_ < kBlock ? left_ : kBlock;
    size_t old = buffer_.size();
    buffer_.resize(old + static_cast<size_t>(want));
    int64_t got = file_.IsOpen() && want > 0 ? file_.Read(buffer_.data() + old, want) : 0;
    if (got < 0) {
      failed_ = true;
      got = 0;
    }
    buffer_.resize(old + static_cast<size_t>(got));
    if (left_ >= 0) left_ -= got;
    if (got == 0) eof_ = true;
  }
}

bool LineReader::Overlong(size_t bytes) {
  if (limit_ == 0 || bytes <= limit_) return false;
  tooLong_ = failed_ = true;
  return true;
}

void LineReader::Close() { file_.Close(); }

namespace {

class FileSink : public OutputSink {
 public:
  FileSink(int fd, std::string path, size_t block)
      : fd_(fd), path_(std::move(path)), block_(block) {
    buffer_.reserve(block_);
  }
  ~FileSink() override {
    // A run that ends early still leaves in a disk file what it wrote, as a
    // closed file would. (A device could block the exit, so it is not drained.)
    if (fd_ >= 0 && !error_ && block_ == kDiskBlock) Drain();
    if (fd_ >= 0) ::close(fd_);
  }
  static constexpr size_t kDiskBlock = size_t{1} << 20;  // [bytes]
  static constexpr size_t kDeviceBlock = 4096;           // [bytes]
  int Write(std::string_view bytes) override {
    if (error_) return error_;
    if (buffer_.size() + bytes.size() > block_) {
      if (int e = Drain()) return e;
      if (bytes.size() >= block_) return WriteAll(bytes);
    }
    buffer_.append(bytes);
    return 0;
  }
  int Close() override {
    int e = error_ ? error_ : Drain();
    if (fd_ >= 0) {
      if (::close(fd_) != 0 && !e) e = ErrorNumberFor(errno, path_);
      fd_ = -1;
    }
    return e;
  }

 private:
  int Drain() {
    int e = WriteAll(buffer_);
    buffer_.clear();
    return e;
  }
  int WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR && !AbortSignalled()) continue;
        error_ = ErrorNumberFor(errno, path_);
        return error_;
      }
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
  }
  int fd_;
  std::string path_;
  const size_t block_;  // [bytes] written per system call
  std::string buffer_;
  int error_ = 0;
};

class MemorySink : public OutputSink {
 public:
  explicit MemorySink(std::string* bytes) : bytes_(bytes) {}
  int Write(std::string_view bytes) override {
    bytes_->append(bytes);
    return 0;
  }
  int Close() override { return 0; }

 private:
  std::string* bytes_;
};

}  // namespace

std::unique_ptr<OutputSink> OpenFileSink(std::string_view dosPath, OpenMode mode, int* error) {
  return OpenHostFileSink(ResolveCase(HostPath(dosPath)), mode, error);
}

std::unique_ptr<OutputSink> OpenHostFileSink(const std::string& path, OpenMode mode, int* error) {
  int flags = O_WRONLY | O_CLOEXEC;
  if (mode != OpenMode::kExistingDevice) flags |= O_CREAT;
  if (mode == OpenMode::kAppend) flags |= O_APPEND;
  if (mode == OpenMode::kTruncate) flags |= O_TRUNC;
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    *error = errno == ELOOP ? kErrPathFileAccess : ErrorNumberFor(errno, path);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    *error = ErrorNumberFor(errno, path);
    ::close(fd);
    return nullptr;
  }
  *error = 0;
  // A printer or pipe gets its bytes as they come; a disk file in big blocks.
  size_t block = S_ISREG(st.st_mode) ? FileSink::kDiskBlock : FileSink::kDeviceBlock;
  return std::make_unique<FileSink>(fd, path, block);
}

std::unique_ptr<OutputSink> MakeFileSink(int fd, const std::string& hostPath) {
  return std::make_unique<FileSink>(fd, hostPath, FileSink::kDiskBlock);
}

std::unique_ptr<OutputSink> MakeMemorySink(std::string* bytes) {
  return std::make_unique<MemorySink>(bytes);
}

}  // namespace vorlane
