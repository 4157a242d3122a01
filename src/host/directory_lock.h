#pragma once
// An exclusive advisory lock (flock) on the current directory, held as long
// as the object lives: runs in one directory use the same temporary file
// names, so they take turns. No file is made for it.
namespace vorlane {

class DirectoryLock {
 public:
  enum class State {
    kHeld,        // this run has the directory
    kBusy,        // another run has it
    kUnavailable  // no lock can be had here (no locks on this file system,
                  // a directory that cannot be opened): runs go on without
  };
  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  /// Takes the lock if it is free, without waiting.
  State TryLock();
  /// After kBusy: waits up to waitMs [ms] (a signal ends the wait early),
  /// then tries again.
  State WaitAndTry(int waitMs);

 private:
  int fd_ = -1;
};

}  // namespace vorlane
