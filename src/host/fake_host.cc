#include "host/fake_host.h"

#include "host/file_system.h"

namespace vorlane {

FakeHost::FakeHost() : console_(MakeMemoryConsole(&screen)) {}

bool FakeHost::ReadInputLine(std::string& line, size_t maxBytes) {
  console_->ShowRow();
  if (abort) return false;  // the abort's own rows follow
  console_->NewLine();  // the reply ends the prompt's row, as on the real host
  if (input.empty()) return false;
  line = input.front().substr(0, maxBytes + 1);
  input.pop_front();
  return true;
}

std::unique_ptr<OutputSink> FakeHost::OpenStandardOutput(int*) {
  return MakeMemorySink(&standardOutput);
}

const std::string& FakeHost::Screenshot() {
  console_->Finish();
  return screen;
}

}  // namespace vorlane
