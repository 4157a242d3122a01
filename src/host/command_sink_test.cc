#include "host/command_sink.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorlane {
namespace {

class CommandSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vorlane-cmd-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_;
};

TEST_F(CommandSinkTest, CommandReceivesTheExactBytes) {
  std::string bytes("\r\x1b" "E\0line\r\n\f_\b", 13);
  bytes += std::string(300000, 'x');  // more than a pipe holds: writes must wait
  auto sink = OpenCommandSink("cat > '" + dir_ + "/got'", nullptr);
  ASSERT_EQ(sink->Write(bytes.substr(0, 13)), 0);
  ASSERT_EQ(sink->Write(bytes.substr(13)), 0);
  ASSERT_EQ(sink->Close(), 0);
  EXPECT_EQ(Slurp(dir_ + "/got"), bytes);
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

TEST_F(CommandSinkTest, NoByteStartsNoCommand) {
  auto sink = OpenCommandSink("touch '" + dir_ + "/started'", nullptr);
  EXPECT_EQ(sink->Close(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/started"));
}

}  // namespace
}  // namespace vorlane
