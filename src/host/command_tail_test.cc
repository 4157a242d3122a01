#include "host/command_tail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/name_pattern.h"
#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

// In the scratch directory, which is also the current one.
class CommandTail : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    root_ = dir_;
    std::filesystem::create_directories(root_ + "/docs/sub");
    std::ofstream(root_ + "/docs/a.txt") << "a";
    std::ofstream(root_ + "/file.txt") << "f";
  }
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
      {"-h", "/?"},
      {"--version", "--version"},  // never joins: the program only shows its version
      {"--HELP", "--HELP"},
      {"-H", "-H"},
      {"Mixed.Case", "Mixed.Case"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandTailFromArgs({c.arg}, NamePartSelects), c.expected) << c.arg;
}

TEST_F(CommandTail, ArgumentsJoinBySingleBlanksAndRelativePathsWork) {
  std::string tail =
      CommandTailFromArgs({"/wp2", "docs/*.txt", "file.txt/v", "", "docs/sub/", "--help"},
                          NamePartSelects);
  EXPECT_EQ(tail, "/wp2 docs\\*.txt file.txt/v  docs\\sub\\ /?");
  EXPECT_EQ(CommandTailFromArgs({}, NamePartSelects), "");
}

TEST_F(CommandTail, HostileArgumentsAreHandedOnUnchanged) {
  std::string longArg(30000, 'a');
  longArg[100] = '/';
  EXPECT_EQ(CommandTailFromArgs({longArg}, NamePartSelects), longArg);
  std::string bytes;
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  EXPECT_EQ(CommandTailFromArgs({bytes}, NamePartSelects), bytes);
}

// Blanks that stay inside one name, in the form the option line carries them.
std::string Joined(std::string text) {
  for (char& c : text)
    if (c == ' ') c = kBlankInName;
  return text;
}

class BlanksInNames : public CommandTail {
 protected:
  void SetUp() override {
    CommandTail::SetUp();
    std::ofstream(root_ + "/final report.txt") << "f";
    std::ofstream(root_ + "/report.txt") << "r";
    std::ofstream(root_ + "/docs/a b.txt") << "ab";
    std::filesystem::create_directories(root_ + "/my dir");
    std::ofstream(root_ + "/my dir/x.txt") << "x";
  }
};

// A name, or a pattern, that stands for an existing file keeps its blanks;
// anything else is split at them as before.
TEST_F(BlanksInNames, ArgumentsThatNameFilesStayWhole) {
  struct Case {
    std::string arg, expected;
  };
  const Case cases[] = {
      {"final report.txt", Joined("final report.txt")},
      {"FINAL REPORT.TXT", Joined("FINAL REPORT.TXT")},  // case ignored, as when listed
      {"final rep*.txt", Joined("final rep*.txt")},
      {"fin?l report.*", Joined("fin?l report.*")},
      {"* report.txt", Joined("* report.txt")},
      {"final report", "final report"},  // no dot: a name without extension, none here
      {"final typo.txt", "final typo.txt"},
      {"final *.doc", "final *.doc"},
      {"docs/a b.txt", Joined("docs\\a b.txt")},
      {"docs/a *", "docs\\a *"},
      {"my dir", Joined("my dir")},
      {"my dir/*.txt", Joined("my dir\\*.txt")},
      {"my dir/*.doc", "my dir\\*.doc"},
      {"report.txt notes.txt", "report.txt notes.txt"},
      {"/WP2 /DP2", "/WP2 /DP2"},
      {"/IFfinal report.txt", "/IF" + Joined("final report.txt")},
      {"/IFnew list.par", "/IFnew list.par"},
      // An output file need not exist yet; its directory must.
      {"/OFnew out.prn", "/OF" + Joined("new out.prn")},
      {"/ofdocs/new out.prn", "/of" + Joined("docs\\new out.prn")},
      {"/OFnodir/new out.prn", "/OFnodir/new out.prn"},
      // A font family has blanks of its own; a font file is a path.
      {"/FNDejaVu Sans Mono", "/FN" + Joined("DejaVu Sans Mono")},
      {"/fnDejaVuSansMono", "/fnDejaVuSansMono"},
      {"/FN" + root_ + "/docs/a.txt", "/FN" + Back(root_ + "/docs/a.txt")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandTailFromArgs({c.arg}, NamePartSelects), c.expected) << c.arg;
  EXPECT_EQ(WithBlanks(Joined("/OFa b c")), "/OFa b c");
}

// A line of an input file may hold an option and a name side by side: only
// what names an existing file, as a whole, keeps its blanks.
TEST_F(BlanksInNames, ParameterLinesThatNameFilesStayWhole) {
  struct Case {
    std::string line, expected;
  };
  const Case cases[] = {
      {"final report.txt", Joined("final report.txt")},
      {"final rep*.txt", Joined("final rep*.txt")},
      {"docs/a b.txt", Joined("docs\\a b.txt")},
      {"docs/*.txt", "docs\\*.txt"},
      {"/OFfinal report.txt", "/OF" + Joined("final report.txt")},
      {"/OFOUT.PRN A.TXT", "/OFOUT.PRN A.TXT"},
      {"/IFfinal report.txt", "/IF" + Joined("final report.txt")},
      {"C.TXT /OFNUL", "C.TXT /OFNUL"},
      {"/V /WP2", "/V /WP2"},
      {"--help", "--help"},
      {"-h", "-h"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParameterLineText(c.line, NamePartSelects), c.expected) << c.line;
}

TEST(AsksForVersion, OnlyTheExactArgumentAnywhere) {
  EXPECT_TRUE(AsksForVersion({"--version"}));
  EXPECT_TRUE(AsksForVersion({"/WP2", "a.txt", "--version"}));
  EXPECT_FALSE(AsksForVersion({"--VERSION", "-v", "--version.txt", "/I"}));
  EXPECT_FALSE(AsksForVersion({}));
}

}  // namespace
}  // namespace vorlane
