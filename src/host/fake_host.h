#pragma once
// An in-memory host for unit tests and fuzzing: the console is a string,
// standard input a list of lines, the clock fixed.
#include <csignal>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "host/host.h"

namespace vorlane {

class FakeHost : public Host {
 public:
  FakeHost();
  StartData start;
  std::string screen;  // what the plain console back end wrote
  std::deque<std::string> input;
  MemorySource standardInput{""};  // the text of "-"
  ClockTime now{2024, 3, 15, 9, 5, 7};
  bool abort = false;
  int abortSignal = SIGINT;  // reported while abort is set
  int endedBySignal = 0;
  int shellRuns = 0;
  ShellStart shellStart = ShellStart::kRan;
  bool consoleOnStandardError = false;
  std::string standardOutput;  // the print of "CON"
  std::map<std::string, std::string> env;  // what Getenv finds

  const StartData& Start() const override { return start; }
  Console& Screen() override { return *console_; }
  bool AbortRequested() override { return abort; }
  int AbortSignal() override { return abort ? abortSignal : 0; }
  void EndBySignal(int signal) override { endedBySignal = signal; }
  bool ReadInputLine(std::string& line, size_t maxBytes) override;
  ByteSource& StandardInput() override { return standardInput; }
  void DiscardWaitingKeys() override {}
  void WaitOneSecondOrKey() override {}
  ClockTime Now() override { return now; }
  ShellStart RunShell() override {
    ++shellRuns;
    return shellStart;
  }
  void ConsoleToStandardError(bool on) override { consoleOnStandardError = on; }
  std::unique_ptr<OutputSink> OpenStandardOutput(int* error) override;
  const char* Getenv(const char* name) override {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  }
  /// Flushes the console row into screen and returns it.
  const std::string& Screenshot();

 private:
  std::unique_ptr<Console> console_;
};

}  // namespace vorlane
