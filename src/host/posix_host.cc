#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/host.h"

namespace vorlane {
namespace {

volatile sig_atomic_t gAbort = 0;

extern "C" void OnAbortSignal(int) { gAbort = 1; }

// A standard stream closed by the caller would hand its number to the first
// file the program opens, and console text would land in that file.
void KeepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      int null = ::open("/dev/null", O_RDWR);
      if (null >= 0 && null != fd) ::close(null);
    }
  }
}

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnAbortSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking read or wait returns EINTR
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // A print command that exits early must be an output failure, not a kill.
  signal(SIGPIPE, SIG_IGN);
}

std::string SelfPath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  return argv0 ? argv0 : "";
}

bool ColourWanted() {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor && *noColor) return false;
  const char* term = std::getenv("TERM");
  if (term && std::strcmp(term, "dumb") == 0) return false;
  return true;
}

class PosixHost : public Host {
 public:
  PosixHost(int argc, char** argv, char** envp) {
    KeepStandardStreamsOpen();
    InstallSignalHandlers();
    for (int i = 1; i < argc; ++i) start_.args.emplace_back(argv[i]);
    for (char** e = envp; e && *e; ++e) start_.environment.emplace_back(*e);
    start_.programPath = SelfPath(argc > 0 ? argv[0] : nullptr);
    stdoutIsTerminal_ = ::isatty(STDOUT_FILENO);
    if (stdoutIsTerminal_) {
      console_ = MakeTerminalConsole(STDOUT_FILENO, !ColourWanted());
    } else {
      console_ = MakePlainConsole(STDOUT_FILENO);
    }
    stdinIsTerminal_ = ::isatty(STDIN_FILENO);
  }

  const StartData& Start() const override { return start_; }
  Console& Screen() override { return *console_; }
  bool AbortRequested() override { return gAbort != 0; }

  bool ReadInputLine(std::string& line) override {
    console_->Flush();
    bool got = ReadLineFromStdin(line);
    // Interrupted: the abort overwrites the prompt's row, so it must not end.
    if (gAbort) return false;
    // The reply ends the prompt's row, as the echo of Enter does on a
    // terminal; there the cursor already stands in column 1 of the next row.
    if (stdinIsTerminal_ && stdoutIsTerminal_) {
      console_->MoveToColumn(1);
    } else {
      console_->NewLine();
    }
    return got;
  }

  bool ReadLineFromStdin(std::string& line) {
    line.clear();
    char c;
    while (true) {
      if (gAbort) return false;
      ssize_t n = ::read(STDIN_FILENO, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return !line.empty();
      if (c == '\n') break;
      line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  void DiscardWaitingKeys() override {
    if (!stdinIsTerminal_) return;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    char buf[64];
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
    }
  }

  void WaitOneSecondOrKey() override {
    console_->Flush();
    // Only a keyboard has keys; a file or pipe on stdin is always readable.
    if (!stdinIsTerminal_) {
      ::poll(nullptr, 0, 1000);
      return;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 1000) > 0) DiscardWaitingKeys();
  }

  // Every page header asks; the broken-down time changes once a second.
  ClockTime Now() override {
    std::time_t t = pinned_ ? pinnedAt_ : std::time(nullptr);
    if (t != clockSecond_) {
      std::tm tm{};
      localtime_r(&t, &tm);
      clock_ = ClockTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour,        tm.tm_min,     tm.tm_sec};
      clockSecond_ = t;
    }
    return clock_;
  }

  bool RunShell() override {
    console_->Flush();
    const std::string path = UserShell(std::getenv("SHELL"));
    const char* shell = path.c_str();
    if (::access(shell, X_OK) != 0) return false;
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      signal(SIGINT, SIG_DFL);
      signal(SIGTERM, SIG_DFL);
      signal(SIGPIPE, SIG_DFL);
      ::execl(shell, shell, "-i", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The shell owns Ctrl+C while it runs.
    struct sigaction ignore {}, oldInt {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &oldInt);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGINT, &oldInt, nullptr);
    return true;
  }

  const char* Getenv(const char* name) override { return std::getenv(name); }

 private:
  StartData start_;
  std::unique_ptr<Console> console_;
  void PinClock(long long epochSeconds) override {
    pinned_ = true;
    pinnedAt_ = static_cast<std::time_t>(epochSeconds);
  }

  std::time_t clockSecond_ = -1;
  bool pinned_ = false;
  std::time_t pinnedAt_ = 0;
  ClockTime clock_;
  bool stdinIsTerminal_ = false;
  bool stdoutIsTerminal_ = false;
};

}  // namespace

bool AbortSignalled() { return gAbort != 0; }

std::unique_ptr<Host> MakePosixHost(int argc, char** argv, char** envp) {
  return std::make_unique<PosixHost>(argc, argv, envp);
}

}  // namespace vorlane
