#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/console_sink.h"
#include "host/host.h"

namespace vorlane {
namespace {

volatile sig_atomic_t gAbort = 0;  // the first abort signal; 0 before one

extern "C" void OnAbortSignal(int signal) {
  if (gAbort == 0) gAbort = signal;
}

// A standard stream closed by the caller would hand its number to the first
// file the program opens, and console text would land in that file. True
// when standard output was one of them.
bool KeepStandardStreamsOpen() {
  bool stdoutClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      if (fd == STDOUT_FILENO) stdoutClosed = true;
      int null = ::open("/dev/null", O_RDWR);
      if (null >= 0 && null != fd) ::close(null);
    }
  }
  return stdoutClosed;
}

void CatchAbort(int signal) {
  struct sigaction sa {};
  sa.sa_handler = OnAbortSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking read or wait returns EINTR
  sigaction(signal, &sa, nullptr);
}

void InstallSignalHandlers() {
  CatchAbort(SIGINT);
  CatchAbort(SIGTERM);
  // A hang-up is an abort too, but nohup's ignored one stays ignored.
  struct sigaction old {};
  if (sigaction(SIGHUP, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) CatchAbort(SIGHUP);
  // A print command that exits early must be an output failure, not a kill.
  signal(SIGPIPE, SIG_IGN);
}

std::string SelfPath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  return argv0 ? argv0 : "";
}

bool DumbTerminal() {
  const char* term = std::getenv("TERM");
  return term && std::strcmp(term, "dumb") == 0;
}

bool ColourWanted() {
  const char* noColor = std::getenv("NO_COLOR");
  return !(noColor && *noColor);
}

// A terminal that takes escape sequences gets the terminal back end; a dumb
// one, a pipe or a file the plain one.
std::unique_ptr<Console> ConsoleOn(int fd) {
  if (::isatty(fd) && !DumbTerminal()) return MakeTerminalConsole(fd, !ColourWanted());
  return MakePlainConsole(fd);
}

// The one console of the run, whichever stream its rows go to.
class SwitchedConsole : public Console {
 public:
  void Use(Console* target) {
    target_ = target;
    target_->SetColor(foreground_, background_);
  }
  void SetColor(int foreground, int background) override {
    foreground_ = foreground;
    background_ = background;
    target_->SetColor(foreground, background);
  }
  void NewLine() override { target_->NewLine(); }
  void MoveToColumn(int column) override { target_->MoveToColumn(column); }
  void EraseToEnd(int blanks) override { target_->EraseToEnd(blanks); }
  int Column() const override { return target_->Column(); }
  bool RowIsBlank() const override { return target_->RowIsBlank(); }
  void Flush() override { target_->Flush(); }
  void ShowRow() override { target_->ShowRow(); }
  void RowEndedElsewhere() override { target_->RowEndedElsewhere(); }
  void YieldTerminal() override { target_->YieldTerminal(); }
  bool ShowNotice(std::string_view text) override { return target_->ShowNotice(text); }
  void EndNotice() override { target_->EndNotice(); }
  void Finish() override { target_->Finish(); }
  bool Monochrome() const override { return target_->Monochrome(); }
  bool InPlaceUpdateDue() override { return target_->InPlaceUpdateDue(); }

 protected:
  void WriteText(std::string_view text) override { target_->Write(text); }
  void Bell() override { target_->Write("\a"); }

 private:
  Console* target_ = nullptr;
  int foreground_ = 7, background_ = 0;
};

class PosixHost : public Host {
 public:
  PosixHost(int argc, char** argv, char** envp) {
    stdoutClosed_ = KeepStandardStreamsOpen();
    InstallSignalHandlers();
    for (int i = 1; i < argc; ++i) start_.args.emplace_back(argv[i]);
    for (char** e = envp; e && *e; ++e) start_.environment.emplace_back(*e);
    start_.programPath = SelfPath(argc > 0 ? argv[0] : nullptr);
    stdinIsTerminal_ = ::isatty(STDIN_FILENO);
    out_ = ConsoleOn(STDOUT_FILENO);
    console_.Use(out_.get());
    consoleFd_ = STDOUT_FILENO;
  }

  const StartData& Start() const override { return start_; }
  Console& Screen() override { return console_; }
  bool AbortRequested() override { return gAbort != 0; }
  int AbortSignal() override { return gAbort; }

  void EndBySignal(int signal) override {
    console_.Finish();
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(signal, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
  }

  bool ReadInputLine(std::string& line, size_t maxBytes) override {
    console_.ShowRow();
    bool lineBreak = false;
    bool got = ReadLineFromStdin(line, maxBytes, &lineBreak);
    // Interrupted: the abort's own rows follow.
    if (gAbort) return false;
    // The reply ends the prompt's row. A typed line break did that on the
    // screen already (the terminal echoed it); Ctrl+D did not.
    if (lineBreak && stdinIsTerminal_ && ::isatty(consoleFd_)) {
      console_.RowEndedElsewhere();
    } else {
      console_.NewLine();
    }
    return got;
  }

  ByteSource& StandardInput() override {
    stdinIsText_ = true;
    return stdinText_;
  }

  void DiscardWaitingKeys() override {
    if (!stdinIsTerminal_ || stdinIsText_) return;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    char buf[64];
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
    }
  }

  void WaitOneSecondOrKey() override {
    console_.Flush();
    // Only a keyboard has keys; a file or pipe on stdin is always readable.
    if (!stdinIsTerminal_ || stdinIsText_) {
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

  void PinClock(long long epochSeconds) override {
    pinned_ = true;
    pinnedAt_ = static_cast<std::time_t>(epochSeconds);
  }

  ShellStart RunShell() override {
    if (!stdinIsTerminal_) return ShellStart::kNoTerminal;
    const std::string path = UserShell(std::getenv("SHELL"));
    const char* shell = path.c_str();
    if (::access(shell, X_OK) != 0) return ShellStart::kFailed;
    console_.YieldTerminal();
    pid_t pid = ::fork();
    if (pid < 0) return ShellStart::kFailed;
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
    // The shell's last row ended where it left the cursor: on a row of its own.
    if (::isatty(consoleFd_)) console_.RowEndedElsewhere();
    return ShellStart::kRan;
  }

  void ConsoleToStandardError(bool on) override {
    int fd = on ? STDERR_FILENO : STDOUT_FILENO;
    if (fd == consoleFd_) return;
    // Rows never straddle the two streams.
    if (!console_.RowIsBlank()) console_.NewLine();
    console_.YieldTerminal();
    if (on && !err_) err_ = ConsoleOn(STDERR_FILENO);
    console_.Use(on ? err_.get() : out_.get());
    consoleFd_ = fd;
  }

  std::unique_ptr<OutputSink> OpenStandardOutput(int* error) override {
    if (stdoutClosed_) {
      *error = ErrorNumberFor(EBADF, "");
      return nullptr;
    }
    return MakeConsoleSink(console_, STDOUT_FILENO);
  }

  const char* Getenv(const char* name) override { return std::getenv(name); }

 private:
  // Reads one reply. *lineBreak tells whether a line break ended it; false
  // at end of input with nothing read.
  // Standard input is read in blocks; what follows the line waits here for
  // the next one. A terminal hands over one typed line per read; one
  // without a line break at its end was ended by Ctrl+D.
  bool ReadLineFromStdin(std::string& line, size_t maxBytes, bool* lineBreak) {
    line.clear();
    *lineBreak = false;
    termios mode{};
    bool typed = stdinIsTerminal_ && ::tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_lflag & ICANON);
    while (true) {
      if (gAbort) return false;
      size_t lf = stdin_.find('\n', stdinPos_);
      size_t waiting = (lf == std::string::npos ? stdin_.size() : lf) - stdinPos_;
      if (waiting > maxBytes + 1) {  // one byte more for a CR before the LF
        line.assign(stdin_, stdinPos_, maxBytes + 1);
        stdinPos_ += maxBytes + 1;
        return true;
      }
      if (lf != std::string::npos) {
        line.assign(stdin_, stdinPos_, waiting);
        stdinPos_ = lf + 1;
        *lineBreak = true;
        break;
      }
      if (typed && waiting > 0) {  // ended by Ctrl+D
        line.assign(stdin_, stdinPos_, waiting);
        stdin_.clear();
        stdinPos_ = 0;
        break;
      }
      stdin_.erase(0, stdinPos_);
      stdinPos_ = 0;
      char block[kStdinBlock];
      ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {  // the end of input ends an unfinished last line
        line.swap(stdin_);
        stdin_.clear();
        return !line.empty();
      }
      stdin_.append(block, static_cast<size_t>(n));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  StartData start_;
  std::unique_ptr<Console> out_, err_;  // the back ends on standard output and error
  SwitchedConsole console_;
  int consoleFd_ = STDOUT_FILENO;  // where console rows go now
  std::time_t clockSecond_ = -1;
  bool pinned_ = false;
  std::time_t pinnedAt_ = 0;
  ClockTime clock_;
  bool stdinIsTerminal_ = false;
  bool stdoutClosed_ = false;
  static constexpr size_t kStdinBlock = 4096;  // [bytes] read from standard input at once
  std::string stdin_;    // read from standard input, not yet handed out
  size_t stdinPos_ = 0;  // [bytes] of stdin_ handed out already
  bool stdinIsText_ = false;  // "-" reads it: keys are no longer read there

  // Standard input as a text: first what the replies left in stdin_, then
  // blocks read straight into the reader's buffer.
  class StandardInputText : public ByteSource {
   public:
    explicit StandardInputText(PosixHost& host) : host_(host) {}
    int64_t Size() const override {
      struct stat st;
      int64_t left = static_cast<int64_t>(host_.stdin_.size() - host_.stdinPos_);
      if (::fstat(STDIN_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return left;
      off_t at = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
      return left + (at >= 0 && at <= st.st_size ? st.st_size - at : 0);
    }
    int64_t Read(char* buffer, int64_t n) override {
      std::string& held = host_.stdin_;
      if (host_.stdinPos_ < held.size()) {
        size_t count = std::min(held.size() - host_.stdinPos_, static_cast<size_t>(n));
        std::memcpy(buffer, held.data() + host_.stdinPos_, count);
        host_.stdinPos_ += count;
        return static_cast<int64_t>(count);
      }
      while (true) {
        ssize_t got = ::read(STDIN_FILENO, buffer, static_cast<size_t>(n));
        if (got >= 0) return got;
        // Ctrl+C interrupts a read that waits: the reader serves the abort.
        if (errno == EINTR && gAbort == 0) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {  // left non-blocking by the caller
          pollfd p{STDIN_FILENO, POLLIN, 0};
          if (::poll(&p, 1, -1) >= 0 || (errno == EINTR && gAbort == 0)) continue;
        }
        return -ErrorNumberFor(errno, "");
      }
    }

   private:
    PosixHost& host_;
  };
  StandardInputText stdinText_{*this};
};

}  // namespace

bool AbortSignalled() { return gAbort != 0; }

std::unique_ptr<Host> MakePosixHost(int argc, char** argv, char** envp) {
  return std::make_unique<PosixHost>(argc, argv, envp);
}

}  // namespace vorlane
