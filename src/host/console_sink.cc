/*
 * Takes the terminal over from the console before each block, then writes the bytes to the
 * descriptor until none are left or an error number goes back.
 */
#include "host/console_sink.h"

#include <unistd.h>

#include <cerrno>

namespace vorlane {
namespace {

class ConsoleSink : public OutputSink {
 public:
  ConsoleSink(Console& console, int fd) : console_(console), fd_(fd) {}
  int Write(std::string_view bytes) override {
    console_.YieldTerminal();
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return ErrorNumberFor(errno, "");
      }
      // A pipe may take only part of the block; the loop goes on with the rest.
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
  }
  int Close() override { return 0; }  // the stream stays open for the console

 private:
  Console& console_;
  int fd_;
};

}  // namespace

std::unique_ptr<OutputSink> MakeConsoleSink(Console& console, int fd) {
  return std::make_unique<ConsoleSink>(console, fd);
}

}  // namespace vorlane
