#include "host/fake_host.h"

namespace vorlane {
namespace {

class StringSink : public OutputSink {
 public:
  explicit StringSink(std::string* bytes) : bytes_(bytes) {}
  int Write(std::string_view bytes) override {
    bytes_->append(bytes);
    return 0;
  }
  int Close() override { return 0; }

 private:
  std::string* bytes_;
};

}  // namespace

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
  return std::make_unique<StringSink>(&standardOutput);
}

const std::string& FakeHost::Screenshot() {
  console_->Finish();
  return screen;
}

}  // namespace vorlane
