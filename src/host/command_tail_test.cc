#include "host/command_tail.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vorlane {
namespace {

class CommandTail : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vorlane-tail-XXXXXX";
    root_ = mkdtemp(tmpl);
    std::filesystem::create_directories(root_ + "/docs/sub");
    std::ofstream(root_ + "/docs/a.txt") << "a";
    std::ofstream(root_ + "/file.txt") << "f";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string Back(std::string p) {
    for (char& c : p) c = c == '/' ? '\\' : c;
    return p;
  }
  std::string root_;
};

TEST_F(CommandTail, PathsKeepTheirSlashesAsBackslashes) {
  const std::string r = root_;
  struct Case {
    std::string arg, expected;
  };
  const Case cases[] = {
      {r + "/docs/a.txt", Back(r + "/docs/a.txt")},  // an existing file
      {r + "/docs", Back(r + "/docs")},              // an existing directory
      {r + "/docs/*.txt", Back(r + "/docs/*.txt")},  // its directory exists
      {r + "/docs/new.txt", Back(r + "/docs/new.txt")},
      {r + "/nodir/*.txt", r + "/nodir/*.txt"},        // directory missing
      {r + "/file.txt/v/wp2", r + "/file.txt/v/wp2"},  // a file is no directory
      {r + "/DOCS/*.txt", r + "/DOCS/*.txt"},          // exact case only
      {"/OF" + r + "/docs/out.prn", "/OF" + Back(r + "/docs/out.prn")},
      {"/of" + r + "/out.prn", "/of" + Back(r + "/out.prn")},
      {"/IF" + r + "/docs/a.txt", "/IF" + Back(r + "/docs/a.txt")},
      {"/OFnodir/x.prn", "/OFnodir/x.prn"},
      {"/V", "/V"},
      {"/WP2/V", "/WP2/V"},
      {"/x", "/x"},  // a leading / alone
      {"//x", "//x"},
      {"/", "/"},
      {"//", "//"},
      {"/tmp", "\\tmp"},
      {"--help", "/?"},
      {"--version", "/I"},
      {"--HELP", "--HELP"},
      {"Mixed.Case", "Mixed.Case"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandTailFromArgs({c.arg}), c.expected) << c.arg;
}

TEST_F(CommandTail, ArgumentsJoinBySingleBlanksAndRelativePathsWork) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(root_.c_str()), 0);
  std::string tail =
      CommandTailFromArgs({"/wp2", "docs/*.txt", "file.txt/v", "", "docs/sub/", "--help"});
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(tail, "/wp2 docs\\*.txt file.txt/v  docs\\sub\\ /?");
  EXPECT_EQ(CommandTailFromArgs({}), "");
}

TEST_F(CommandTail, HostileArgumentsAreHandedOnUnchanged) {
  std::string longArg(30000, 'a');
  longArg[100] = '/';
  EXPECT_EQ(CommandTailFromArgs({longArg}), longArg);
  std::string bytes;
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  EXPECT_EQ(CommandTailFromArgs({bytes}), bytes);
}

}  // namespace
}  // namespace vorlane
