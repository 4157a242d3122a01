#include "host/temporary_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/error_numbers.h"

namespace vorlane {
namespace {

FileId IdOf(const struct stat& st) {
  return FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// True when st is the file id of this user. (The owner too: a file of
// someone else may reuse the number of a deleted one.)
bool Ours(const struct stat& st, const FileId& id) {
  return S_ISREG(st.st_mode) && IdOf(st) == id && st.st_uid == ::geteuid();
}

// True while path still names the file id (no link followed).
bool StillThere(const char* path, const FileId& id) {
  struct stat st;
  return ::lstat(path, &st) == 0 && Ours(st, id);
}

}  // namespace

int TemporaryFiles::Create(std::string_view name, std::unique_ptr<OutputSink>* sink) {
  std::string path = HostPath(name);
  files_.erase(path);
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return kErrPathFileAccess;
    if (st.st_uid != ::geteuid()) return kErrPermissionDenied;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return ErrorNumberFor(errno, path);
  } else if (errno != ENOENT) {
    return ErrorNumberFor(errno, path);
  }
  // Whatever stands under the name by now was put there by someone else:
  // the exclusive creation fails rather than use it. Only this user reads
  // the files: they hold the text being printed.
  int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0)
    return errno == EEXIST || errno == ELOOP ? kErrPathFileAccess : ErrorNumberFor(errno, path);
  if (::fstat(fd, &st) != 0) {
    int error = ErrorNumberFor(errno, path);
    ::close(fd);
    ::unlink(path.c_str());
    return error;
  }
  files_[path] = IdOf(st);
  if (sink) {
    *sink = MakeFileSink(fd, path);
  } else {
    ::close(fd);
  }
  return 0;
}

int TemporaryFiles::OpenToAppend(std::string_view name, std::unique_ptr<OutputSink>* sink) {
  std::string path = HostPath(name);
  const FileId* id = Find(path);
  if (!id) return kErrFileNotFound;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? kErrPathFileAccess : ErrorNumberFor(errno, path);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !Ours(st, *id)) {
    ::close(fd);
    return kErrPathFileAccess;
  }
  *sink = MakeFileSink(fd, path);
  return 0;
}

int TemporaryFiles::OpenToRead(std::string_view name, ByteReader& reader) const {
  std::string path = HostPath(name);
  const FileId* id = Find(path);
  if (!id) {
    reader.Close();
    return kErrFileNotFound;
  }
  return reader.OpenIdentified(path, *id);
}

int TemporaryFiles::OpenToRead(std::string_view name, LineReader& reader, bool snapshot,
                               int64_t from) const {
  std::string path = HostPath(name);
  const FileId* id = Find(path);
  if (!id) {
    reader.Close();
    return kErrFileNotFound;
  }
  return reader.OpenIdentified(path, *id, snapshot, from);
}

int TemporaryFiles::Remove(std::string_view name) {
  std::string path = HostPath(name);
  auto it = files_.find(path);
  if (it == files_.end()) return kErrFileNotFound;
  FileId id = it->second;
  files_.erase(it);
  if (!StillThere(path.c_str(), id)) return kErrFileNotFound;
  if (::unlink(path.c_str()) != 0) return ErrorNumberFor(errno, path);
  return 0;
}

void TemporaryFiles::RemoveAll() {
  for (const auto& [path, id] : files_)
    if (StillThere(path.c_str(), id)) ::unlink(path.c_str());
  files_.clear();
}

bool TemporaryFiles::Holds(std::string_view name) const { return Find(HostPath(name)) != nullptr; }

bool TemporaryFiles::Holds(const FileId& id) const {
  for (const auto& entry : files_)
    if (entry.second == id) return true;
  return false;
}

const FileId* TemporaryFiles::Find(std::string_view path) const {
  auto it = files_.find(std::string(path));
  return it == files_.end() ? nullptr : &it->second;
}

}  // namespace vorlane
