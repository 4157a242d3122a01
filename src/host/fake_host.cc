#include "host/fake_host.h"

namespace vorlane {

FakeHost::FakeHost() : console_(MakeMemoryConsole(&screen)) {}

bool FakeHost::ReadInputLine(std::string& line, size_t maxBytes) {
  if (abort) return false;  // the abort overwrites the prompt's row
  console_->NewLine();  // the reply ends the prompt's row, as on the real host
  if (input.empty()) return false;
  line = input.front().substr(0, maxBytes + 1);
  input.pop_front();
  return true;
}

const std::string& FakeHost::Screenshot() {
  console_->Finish();
  return screen;
}

}  // namespace vorlane
