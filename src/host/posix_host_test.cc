#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "host/host.h"

namespace vorlane {
namespace {

// Standard input that is not a keyboard (a file, /dev/null, a finished pipe)
// is always readable; it must not cut the one-second wait short.
TEST(PosixHost, OneSecondWaitLastsASecondWithoutAKeyboard) {
  int saved = ::dup(STDIN_FILENO);
  int null = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ::dup2(null, STDIN_FILENO);
  ::close(null);
  {
    std::unique_ptr<Host> host = MakePosixHost(0, nullptr, nullptr);
    auto start = std::chrono::steady_clock::now();
    host->WaitOneSecondOrKey();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950));
  }
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
}

}  // namespace
}  // namespace vorlane
