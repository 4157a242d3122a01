#pragma once
// An in-memory host for unit tests and fuzzing: the console is a string,
// standard input a list of lines, the clock fixed.
#include <deque>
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
  ClockTime now{2024, 3, 15, 9, 5, 7};
  bool abort = false;
  int shellRuns = 0;

  const StartData& Start() const override { return start; }
  Console& Screen() override { return *console_; }
  bool AbortRequested() override { return abort; }
  bool ReadInputLine(std::string& line, size_t maxBytes) override;
  void DiscardWaitingKeys() override {}
  void WaitOneSecondOrKey() override {}
  ClockTime Now() override { return now; }
  bool RunShell() override {
    ++shellRuns;
    return true;
  }
  const char* Getenv(const char*) override { return nullptr; }
  /// Flushes the console row into screen and returns it.
  const std::string& Screenshot();

 private:
  std::unique_ptr<Console> console_;
};

}  // namespace vorlane
