/*
 * Runs the expansion of input-file options on token lists set by hand and checks what stands in
 * Tokens and OptionLine afterwards. Scratch files supply the lines of named files, and the fake
 * host's input queue supplies the replies for CON. A test that needs several passes feeds the
 * tokens left by one call into the next, while the run state between them carries the count of
 * passes made so far. Ends of the run arrive as exceptions, which the fixture turns into negative
 * numbers.
 */
#include "files/input_files.h"

#include <gtest/gtest.h>

#include "host/command_tail.h"
#include "host/fake_host.h"
#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

using Tokens = std::vector<std::string>;

class InputFiles : public ScratchDir {
 protected:
  FakeHost host;
  // Lives for a whole test, so inputFilePasses adds up over its Expand calls; the cycle tests
  // depend on that.
  RunState s{host};
  // Gives 1 when something was replaced, 0 when nothing was, and the negated exit status when the
  // run ended, so -255 is a fatal message. TokensTyped is left as the test set it; the expansion
  // ignores it unless it has as many entries as Tokens.
  int Expand(const Tokens& tokens) {
    s.options.Tokens = tokens;
    try {
      return ExpandInputFiles(s) ? 1 : 0;
    } catch (const ProgramEnd& end) {
      return -end.status;
    }
  }
};

TEST_F(InputFiles, LinesReplaceTheOptionInPlace) {
  Put("LIST.TXT", "/V\n\n   *.DOC  \r\n   \n/WP2 /DP2\n");
  ASSERT_EQ(Expand({"A.TXT", "/IFLIST.TXT", "B.TXT"}), 1);
  EXPECT_EQ(s.options.Tokens, (Tokens{"A.TXT", "/V", "*.DOC", "/WP2 /DP2", "B.TXT"}));
  EXPECT_EQ(s.options.OptionLine, " A.TXT /V *.DOC /WP2 /DP2 B.TXT");
}

TEST_F(InputFiles, LinesUpToTheLimitAcrossReadBlocks) {
  // Two lines of the most a line of options holds make more than a read
  // block; the last one ends without a line end.
  std::string longLine(32767, 'L');
  // The last line is as long as the first but ends in X, so a byte lost or doubled at the end of
  // the file would show.
  Put("LONG.LST", longLine + "\r\n/V\n" + longLine.substr(1) + "X");
  ASSERT_EQ(Expand({"/IFLONG.LST"}), 1);
  EXPECT_EQ(s.options.Tokens, (Tokens{longLine, "/V", longLine.substr(1) + "X"}));
}

TEST_F(InputFiles, ALongerLineEndsTheRunUnread) {
  const std::string message = "*** Parameter line too long (32767 at most)! <";
  struct Case {
    const char* what;
    std::string text;
  } const cases[] = {
      {"one byte over, then a line end", std::string(32768, 'L') + "\n/V\n"},
      {"one byte over at the end", "/V\n" + std::string(32768, 'L')},
      {"no line end at all", std::string(3000000, 'x')},
  };
  for (const Case& c : cases) {
    Put("LONG.LST", c.text);
    EXPECT_EQ(Expand({"/IFLONG.LST"}), -255) << c.what;
    EXPECT_NE(host.Screenshot().find(message + "LONG.LST> ***\a\n"), std::string::npos) << c.what;
  }
  host.input = {"/V", std::string(32768, 'R')};
  EXPECT_EQ(Expand({"/IFCON"}), -255);
  EXPECT_NE(host.Screenshot().find(message + "CON> ***\a\n"), std::string::npos);
  // Exactly at the limit is accepted; the queue is then empty, which ends the replies.
  host.input = {std::string(32767, 'R')};
  EXPECT_EQ(Expand({"/IFCON"}), 1);
}

TEST_F(InputFiles, NothingToExpand) {
  s.options.OptionLine = "unchanged";
  EXPECT_EQ(Expand({"/IF", "/IL", "X.TXT"}), 0);  // the bare /IF is a setting
  EXPECT_EQ(s.options.OptionLine, "unchanged");
}

TEST_F(InputFiles, EmptyFileRemovesTheOption) {
  Put("EMPTY.LST", "\n  \n");
  ASSERT_EQ(Expand({"/IFEMPTY.LST"}), 1);
  // The option counts as replaced even though no line took its place, hence the result 1 and a
  // rebuilt, empty option line.
  EXPECT_TRUE(s.options.Tokens.empty());
  EXPECT_EQ(s.options.OptionLine, "");
}

TEST_F(InputFiles, ConsoleRepliesUntilAnEmptyOne) {
  host.input = {"  A.TXT ", "/V /WP2", "", "NOT.READ"};
  ASSERT_EQ(Expand({"/IFCON", "Z.TXT"}), 1);
  EXPECT_EQ(s.options.Tokens, (Tokens{"A.TXT", "/V /WP2", "Z.TXT"}));
  // The empty third reply ends the prompting, so the fourth stays in the queue.
  EXPECT_EQ(host.input.size(), 1u);
  EXPECT_EQ(host.Screenshot(),
            "Additional Parameters \nAdditional Parameters \nAdditional Parameters \n");
}

TEST_F(InputFiles, EndOfInputIsAnEmptyReply) {
  host.input = {"A.TXT"};
  ASSERT_EQ(Expand({"/IFCON"}), 1);
  EXPECT_EQ(s.options.Tokens, (Tokens{"A.TXT"}));
}

TEST_F(InputFiles, NestedFilesInThisScanOrTheNext) {
  Put("A.LST", "/IFB.LST\n/IFC.LST /V\n");
  Put("B.LST", "FROM-B\n");
  Put("C.LST", "FROM-C\n");
  // The first inserted line stands where the option stood and waits for the
  // next pass; so does a line that the next pass splits into several tokens.
  ASSERT_EQ(Expand({"/IFA.LST", "/IFB.LST", "X"}), 1);
  // The scan covers the three starting positions. Position 0 becomes two lines, position 1 is now
  // "/IFC.LST /V" and is passed over, and position 2 holds the caller's own /IFB.LST, which gives
  // FROM-B.
  EXPECT_EQ(s.options.Tokens, (Tokens{"/IFB.LST", "/IFC.LST /V", "FROM-B", "X"}));
  // A single token that the scan still reaches is expanded at once.
  Put("A.LST", "1\n/IFB.LST\n");
  ASSERT_EQ(Expand({"/IFA.LST", "Y", "Z"}), 1);
  EXPECT_EQ(s.options.Tokens, (Tokens{"1", "FROM-B", "Y", "Z"}));
}

// Blanks that stay inside one name, as the option line carries them.
std::string Joined(std::string text) {
  for (char& c : text)
    if (c == ' ') c = kBlankInName;
  return text;
}

TEST_F(InputFiles, LinesAndRepliesThatNameFilesKeepTheirBlanks) {
  Put("final report.txt", "f\n");
  Put("LIST.TXT", "final report.txt\n/OFOUT.PRN final.txt\nfinal rep*.txt\nfinal typo.txt\n");
  ASSERT_EQ(Expand({"/IFLIST.TXT"}), 1);
  // Only lines that as a whole name or match an existing file get the joined blanks; "final
  // typo.txt" matches none and keeps its plain blank.
  EXPECT_EQ(s.options.Tokens, (Tokens{Joined("final report.txt"), "/OFOUT.PRN final.txt",
                                      Joined("final rep*.txt"), "final typo.txt"}));
  host.input = {" final report.txt ", "report.txt final", ""};
  ASSERT_EQ(Expand({"/IFCON"}), 1);
  EXPECT_EQ(s.options.Tokens, (Tokens{Joined("final report.txt"), "report.txt final"}));
}

TEST_F(InputFiles, NameIsOpenedInTheSpellingTypedFirst) {
  Put("opts.lst", "lower\n");
  Put("OPTS.LST", "upper\n");
  Put("my list.lst", "blank\n");
  struct Case {
    const char* typed;
    const char* first;
  };
  // Neither spelling as typed: resolved ignoring case (OPTS.LST sorts first).
  const Case cases[] = {{"/IFopts.lst", "lower"}, {"/IFOPTS.LST", "upper"}, {"/IFOpts.lst", "upper"}};
  for (const Case& c : cases) {
    // One typed entry for one token: with unequal counts the typed spelling would be dropped and
    // the folded one opened.
    s.options.TokensTyped = {c.typed};
    ASSERT_EQ(Expand({"/IFOPTS.LST"}), 1) << c.typed;
    EXPECT_EQ(s.options.Tokens, (Tokens{c.first})) << c.typed;
  }
  s.options.TokensTyped = {"/IF" + Joined("my list.lst")};
  ASSERT_EQ(Expand({"/IF" + Joined("MY LIST.LST")}), 1);
  EXPECT_EQ(s.options.Tokens, (Tokens{"blank"}));
}

TEST_F(InputFiles, MissingFileEndsTheRun) { EXPECT_EQ(Expand({"/IFX.LST"}), -255); }

TEST_F(InputFiles, CycleStopsWithAMessage) {
  Put("SELF.LST", "/IFSELF.LST\n");
  int passes = 0;
  int result = 1;
  while (result == 1 && passes < 1000) {
    result = Expand(s.options.Tokens.empty() ? Tokens{"/IFSELF.LST"} : s.options.Tokens);
    ++passes;
  }
  EXPECT_EQ(result, -255);
  // The name comes back at position 0, so each pass expands it once at level 1. After 64 passes,
  // 64 + 1 exceeds the limit of 64 and the 65th call ends the run.
  EXPECT_EQ(passes, 65);
  EXPECT_NE(host.Screenshot().find("*** Input-files nested too deeply! <SELF.LST> ***\a\n"),
            std::string::npos);
}

TEST_F(InputFiles, ACycleWithLinesAfterItStopsBeforeTheLineGrowsWithoutBound) {
  // The scan reaches the file's own name again at once: each pass would take
  // in three times the tokens of the last.
  Put("LOOP.LST", "/IFOTHER.LST\n/IFLOOP.LST\nX.TXT\n");
  Put("OTHER.LST", "Y.TXT\n");
  int passes = 0;
  int result = 1;
  while (result == 1 && passes < 100 && s.options.Tokens.size() < 1000) {
    result = Expand(s.options.Tokens.empty() ? Tokens{"/HF0", "/IFLOOP.LST"} : s.options.Tokens);
    ++passes;
  }
  EXPECT_EQ(result, -255);
  // The list grows from 4 tokens to 8, 16 and so on, and the levels reached within one pass double
  // too: 32 in the sixth. The seventh starts with 6 passes counted and stops at level 59, as 6 +
  // 59 exceeds 64.
  EXPECT_LT(passes, 10);
  EXPECT_LT(s.options.Tokens.size(), 1000u);
  EXPECT_NE(host.Screenshot().find("*** Input-files nested too deeply! <LOOP.LST> ***\a\n"),
            std::string::npos);
}

TEST_F(InputFiles, AnyNumberOfLines) {
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "X" + std::to_string(i) + "\n";
  Put("MANY.LST", lines);
  ASSERT_EQ(Expand({"A", "/IFMANY.LST", "B"}), 1);
  ASSERT_EQ(s.options.Tokens.size(), 5002u);
  // First, last and following token together show that the lines keep their order and push B
  // behind them.
  EXPECT_EQ(s.options.Tokens[1], "X0");
  EXPECT_EQ(s.options.Tokens[5000], "X4999");
  EXPECT_EQ(s.options.Tokens[5001], "B");
  EXPECT_EQ(host.Screenshot(), "");
}

}  // namespace
}  // namespace vorlane
