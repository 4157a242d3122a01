#pragma once
// Everything the DOS-style logic needs from the machine, behind one interface:
// start data, console, keyboard, clock, the abort flag and the shell.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "host/abort_flag.h"
#include "host/clock_time.h"
#include "host/console.h"
#include "host/file_system.h"

namespace vorlane {

/// What the operating system hands the program at start.
struct StartData {
  std::vector<std::string> args;         // argv[1..], as typed
  std::vector<std::string> environment;  // NAME=value, in environ order
  std::string programPath;               // "" when unknown
};

/// What became of a /SHELL request.
enum class ShellStart {
  kRan,         // the shell ran and has ended
  kFailed,      // it could not be started
  kNoTerminal,  // standard input is no terminal: piped input is never run
};

class Host : public AbortFlag {
 public:
  virtual ~Host() = default;
  virtual const StartData& Start() const = 0;
  virtual Console& Screen() = 0;
  /// True once Ctrl+C (SIGINT), SIGTERM or SIGHUP has arrived; polled, never cleared.
  bool AbortRequested() override = 0;
  /// The signal that asked for the abort (the first one); 0 when none did.
  virtual int AbortSignal() = 0;
  /// After the run has ended and cleaned up: the process ends by that signal,
  /// as the shell expects of an interrupted program (status 128 + signal).
  virtual void EndBySignal(int signal) = 0;
  /// Reads one line of standard input without its line end; false at end of
  /// input. A line longer than maxBytes comes back as its first maxBytes + 1
  /// bytes, the rest unread: such a line is never held whole.
  virtual bool ReadInputLine(std::string& line, size_t maxBytes) = 0;
  /// Standard input as a text to print ("-"), read to its end once: what the
  /// replies to "Additional Parameters " left unread comes first. From the
  /// first call on, no key is read from standard input: what is typed there
  /// is text.
  virtual ByteSource& StandardInput() = 0;
  /// Reads and discards keys waiting at a terminal, without blocking.
  virtual void DiscardWaitingKeys() = 0;
  /// Waits up to one second; a key press (or the abort) ends the wait early.
  virtual void WaitOneSecondOrKey() = 0;
  virtual ClockTime Now() = 0;
  /// From now on Now() tells this moment [seconds since 1970, UTC]: output
  /// that must be the same on every run (SOURCE_DATE_EPOCH) reads no clock.
  virtual void PinClock(long long epochSeconds) { (void)epochSeconds; }
  /// Runs the user's shell interactively and waits for it, only for a user
  /// at a terminal (standard input).
  virtual ShellStart RunShell() = 0;
  /// Console rows go to standard error while the print goes to standard
  /// output ("CON"), so that standard output carries the print alone.
  virtual void ConsoleToStandardError(bool on) = 0;
  /// Standard output as the print's channel; null with the error number when
  /// it was closed when the program started.
  virtual std::unique_ptr<OutputSink> OpenStandardOutput(int* error) = 0;
  /// The value of an environment variable of the host itself (LPT1, COM1, SHELL...).
  virtual const char* Getenv(const char* name) = 0;
};

/// The shell that /SHELL runs, given the value of SHELL (nullptr when unset).
inline std::string UserShell(const char* shellVariable) {
  return shellVariable && *shellVariable ? shellVariable : "/bin/sh";
}

/// True once SIGINT, SIGTERM or SIGHUP has reached this process. Lets a blocking
/// system call that the signal interrupted give up instead of retrying.
bool AbortSignalled();

/// The real machine: argv, environ, standard input and output, signals.
std::unique_ptr<Host> MakePosixHost(int argc, char** argv, char** envp);

}  // namespace vorlane
