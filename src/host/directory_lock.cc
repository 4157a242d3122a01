#include "host/directory_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vorlane {

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

DirectoryLock::State DirectoryLock::TryLock() {
  if (fd_ < 0) {
    // Close-on-exec: a print command or shell started later must not go on
    // holding the directory after this run.
    fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return State::kUnavailable;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return State::kHeld;
  if (errno == EWOULDBLOCK || errno == EINTR) return State::kBusy;
  ::close(fd_);
  fd_ = -1;
  return State::kUnavailable;
}

DirectoryLock::State DirectoryLock::WaitAndTry(int waitMs) {
  ::poll(nullptr, 0, waitMs);
  return TryLock();
}

}  // namespace vorlane
