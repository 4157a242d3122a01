#include "host/command_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vorlane {
namespace {

constexpr int kCancelWaitMs = 2000;  // [ms] a cancelled command has to stop

class CommandSink : public OutputSink {
 public:
  CommandSink(std::string command, std::function<void()> waitHook)
      : command_(std::move(command)), hook_(std::move(waitHook)) {}
  ~CommandSink() override {
    if (pid_ > 0) Cancel();
    if (writeFd_ >= 0) ::close(writeFd_);
    if (probeFd_ >= 0) ::close(probeFd_);
  }

  int Write(std::string_view bytes) override {
    if (error_) return error_;
    if (pid_ < 0) {
      if (int e = Start()) return error_ = e;
    }
    while (!bytes.empty()) {
      // Bytes left over when the command has gone can never be printed.
      if (Exited()) return error_ = kCommandFailed;
      ssize_t n = ::write(writeFd_, bytes.data(), bytes.size());
      if (n >= 0) {
        bytes.remove_prefix(static_cast<size_t>(n));
      } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        pollfd p{writeFd_, POLLOUT, 0};
        ::poll(&p, 1, 50);
        Hook();
      } else {
        return error_ = ErrorNumberFor(errno, "");
      }
    }
    return 0;
  }

  int Close() override {
    if (pid_ < 0) return error_;
    ::close(writeFd_);
    writeFd_ = -1;
    for (int ms = 1; !Exited(); ms = ms < 50 ? ms * 2 : 50) {
      ::poll(nullptr, 0, ms);
      Hook();
    }
    int unread = 0;
    if (::ioctl(probeFd_, FIONREAD, &unread) != 0) unread = 0;
    ::close(probeFd_);
    probeFd_ = -1;
    pid_ = 0;
    if (error_) return error_;
    bool ok = WIFEXITED(status_) && WEXITSTATUS(status_) == 0 && unread == 0;
    return ok ? 0 : kCommandFailed;
  }

 private:
  int Start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return ErrorNumberFor(errno, "");
    // What the command leaves running when its shell ends becomes ours to
    // wait for, so a cancelled job is known to be gone.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_t pid = ::fork();
    if (pid < 0) {
      int e = ErrorNumberFor(errno, "");
      ::close(fds[0]);
      ::close(fds[1]);
      return e;
    }
    if (pid == 0) {
      ::setpgid(0, 0);  // a group of its own, so the whole job can be stopped
      ::dup2(fds[0], STDIN_FILENO);
      ::dup2(STDERR_FILENO, STDOUT_FILENO);
      ::signal(SIGPIPE, SIG_DFL);
      ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(pid, pid);  // also here: a Cancel may come before the child runs
    pid_ = pid;
    writeFd_ = fds[1];
    // Our own copy of the read end: writes never raise EPIPE, and at the end
    // it tells whether the command left bytes unread.
    probeFd_ = fds[0];
    ::fcntl(writeFd_, F_SETFL, ::fcntl(writeFd_, F_GETFL) | O_NONBLOCK);
    return 0;
  }

  // The run ends before the job is complete (an abort, an error). The
  // command's group is told to stop while its input is still open, so that a
  // spooler never takes the end of the input for the end of a job and
  // queues the part printed so far; what does not stop in time is killed.
  void Cancel() {
    ::kill(-pid_, SIGTERM);
    auto gone = [this] {
      while (::waitpid(-pid_, nullptr, WNOHANG) > 0) {
      }
      return ::kill(-pid_, 0) != 0;
    };
    for (int ms = 0; !gone() && ms < kCancelWaitMs; ms += 10) ::poll(nullptr, 0, 10);
    if (!gone()) {
      ::kill(-pid_, SIGKILL);
      for (int ms = 0; !gone() && ms < kCancelWaitMs; ms += 10) ::poll(nullptr, 0, 10);
    }
    ::close(writeFd_);
    writeFd_ = -1;
    exited_ = true;
    pid_ = 0;
  }

  bool Exited() {
    if (exited_) return true;
    pid_t r = ::waitpid(pid_, &status_, WNOHANG);
    if (r == pid_ || (r < 0 && errno == ECHILD)) exited_ = true;
    return exited_;
  }

  void Hook() {
    if (hook_) hook_();
  }

  std::string command_;
  std::function<void()> hook_;
  pid_t pid_ = -1;  // -1 before the start, 0 after the close
  int writeFd_ = -1;
  int probeFd_ = -1;
  bool exited_ = false;
  int status_ = 0;
  int error_ = 0;
};

}  // namespace

std::unique_ptr<OutputSink> OpenCommandSink(const std::string& command,
                                            std::function<void()> waitHook) {
  return std::make_unique<CommandSink>(command, std::move(waitHook));
}

}  // namespace vorlane
