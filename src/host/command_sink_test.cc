#include "host/command_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

using CommandSinkTest = ScratchDir;

TEST_F(CommandSinkTest, CommandReceivesTheExactBytes) {
  std::string bytes("\r\x1b" "E\0line\r\n\f_\b", 13);
  bytes += std::string(300000, 'x');  // more than a pipe holds: writes must wait
  auto sink = OpenCommandSink("cat > '" + dir_ + "/got'", nullptr);
  ASSERT_EQ(sink->Write(bytes.substr(0, 13)), 0);
  ASSERT_EQ(sink->Write(bytes.substr(13)), 0);
  ASSERT_EQ(sink->Close(), 0);
  EXPECT_EQ(Read(dir_ + "/got"), bytes);
}

TEST_F(CommandSinkTest, FailingOrEarlyExitingCommandIsAnOutputFailure) {
  struct Case {
    const char* command;
    size_t bytes;
  };
  const Case cases[] = {
      {"exit 3", 10},                  // fails
      {"true", 10},                    // exits without reading
      {"head -c 5 >/dev/null", 1 << 20},  // stops reading halfway
      {"no-such-command-here 2>/dev/null", 10},
  };
  for (const Case& c : cases) {
    auto sink = OpenCommandSink(c.command, nullptr);
    int writeError = sink->Write(std::string(c.bytes, 'a'));
    int closeError = sink->Close();
    EXPECT_EQ(writeError ? writeError : closeError, kCommandFailed) << c.command;
  }
}

// A run that ends before its job is complete must not hand the spooler a
// clean end of input: the job would be queued with the part printed so far.
TEST_F(CommandSinkTest, ASinkDroppedBeforeItsCloseCancelsTheJob) {
  struct Case {
    const char* name;
    const char* command;
  };
  const Case cases[] = {
      {"a job that stops when told", "touch ready; cat > part; echo queued > job"},
      {"a job that ignores SIGTERM is killed",
       "trap '' TERM; touch ready; cat > part; echo queued > job"},
      {"a job's own children stop too", "touch ready; cat | cat > part; echo queued > job"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir_ + "/job");
    std::filesystem::remove(dir_ + "/ready");
    std::chrono::steady_clock::duration took{};
    {
      auto sink = OpenCommandSink("cd '" + dir_ + "' && " + c.command, nullptr);
      ASSERT_EQ(sink->Write("the first rows\r\n"), 0);
      for (int i = 0; i < 500 && !std::filesystem::exists(dir_ + "/ready"); ++i) ::usleep(10000);
      auto start = std::chrono::steady_clock::now();
      sink.reset();
      took = std::chrono::steady_clock::now() - start;
    }
    EXPECT_LT(took, std::chrono::seconds(4)) << c.name;  // the wait is bounded
    ::usleep(200 * 1000);                                  // time to queue, were it left alive
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/job")) << c.name;
  }
}

TEST_F(CommandSinkTest, NoByteStartsNoCommand) {
  auto sink = OpenCommandSink("touch '" + dir_ + "/started'", nullptr);
  EXPECT_EQ(sink->Close(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/started"));
}

}  // namespace
}  // namespace vorlane
