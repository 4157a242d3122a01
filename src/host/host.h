#pragma once
// Everything the DOS-style logic needs from the machine, behind one interface:
// start data, console, keyboard, clock, the abort flag and the shell.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "host/console.h"

namespace vorlane {

/// What the operating system hands the program at start.
struct StartData {
  std::vector<std::string> args;         // argv[1..], as typed
  std::vector<std::string> environment;  // NAME=value, in environ order
  std::string programPath;               // "" when unknown
};

/// Local wall-clock time, broken down.
struct ClockTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool operator==(const ClockTime&) const = default;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual const StartData& Start() const = 0;
  virtual Console& Screen() = 0;
  /// True once Ctrl+C (SIGINT) or SIGTERM has arrived; polled, never cleared.
  virtual bool AbortRequested() = 0;
  /// Reads one line of standard input without its line end; false at end of input.
  virtual bool ReadInputLine(std::string& line) = 0;
  /// Reads and discards keys waiting at a terminal, without blocking.
  virtual void DiscardWaitingKeys() = 0;
  /// Waits up to one second; a key press (or the abort) ends the wait early.
  virtual void WaitOneSecondOrKey() = 0;
  virtual ClockTime Now() = 0;
  /// From now on Now() tells this moment [seconds since 1970, UTC]: output
  /// that must be the same on every run (SOURCE_DATE_EPOCH) reads no clock.
  virtual void PinClock(long long epochSeconds) { (void)epochSeconds; }
  /// Runs the user's shell interactively and waits for it; false when it could not start.
  virtual bool RunShell() = 0;
  /// The value of an environment variable of the host itself (LPT1, COM1, SHELL...).
  virtual const char* Getenv(const char* name) = 0;
};

/// The shell that /SHELL runs, given the value of SHELL (nullptr when unset).
inline std::string UserShell(const char* shellVariable) {
  return shellVariable && *shellVariable ? shellVariable : "/bin/sh";
}

/// True once SIGINT or SIGTERM has reached this process. Lets a blocking
/// system call that the signal interrupted give up instead of retrying.
bool AbortSignalled();

/// The real machine: argv, environ, standard input and output, signals.
std::unique_ptr<Host> MakePosixHost(int argc, char** argv, char** envp);

}  // namespace vorlane
