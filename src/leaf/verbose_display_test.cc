/*
 * Checks what the verbose display leaves on a fake host's screen. Typically ShowFileRow writes the
 * name, Position sets the engine's page numbers and shows them, Statistics ends the file, and the
 * screenshot is compared. One RunState carries LastDirShown and StatColumn from file to file, so
 * several tests preset the first to suppress the directory line, and loops over files zero the
 * second.
 */
#include "leaf/verbose_display.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"

namespace vorlane {
namespace {

class VerboseDisplayTest : public ::testing::Test {
 protected:
  VerboseDisplayTest() {
    s.settings.Verbose = 1;
    Entry("C:\\DOCS\\", "LETTER01.TXT");
  }
  // The entry as the list file gives it: the name parted at its first dot.
  void Entry(const std::string& dir, const std::string& name) {
    s.entry.EntryDir = dir;
    s.entry.EntryPath = dir + name;
    // Without a dot, npos makes substr take the whole name as the base.
    const size_t dot = name.find('.');
    s.entry.EntryBase = name.substr(0, dot);
    s.entry.EntryExt = dot == std::string::npos ? "" : name.substr(dot + 1);
  }
  void Position(long leaf, int side, long page, int row) {
    s.engine.page().LeafNo = leaf;
    s.engine.page().SideNo = side;
    s.engine.page().PageNo = page;
    s.engine.page().PageRow = row;
    ShowPosition(s, s.engine.page());
  }
  // formFeeds is the count before the file ends: EndTextFile adds one for the last page before the
  // average is taken, so 150 lines with 2 give 150 / 3 = 50, and 0 divides by 1.
  void Statistics(long plain, long formFeeds, long maximum) {
    s.engine.counters().PlainLineCount = plain;
    s.engine.counters().FormFeedCount = formFeeds;
    s.engine.counters().MaxLinesSinceFF = maximum;
    EndTextFile(s);
  }
  // Declared before s, which is built on it and is destroyed first.
  FakeHost host;
  RunState s{host};
};

TEST_F(VerboseDisplayTest, FinishedRowOfAFile) {
  ShowFileRow(s);
  Position(1, 1, 1, 0);
  Position(3, 1, 5, 23);
  Statistics(150, 2, 60);  // three pages of 50, 60 and 40 lines
  EXPECT_EQ(host.Screenshot(),
            "C:/DOCS/\n"
            "LETTER01.TXT    3=Leaf 1=Side   5=Page  23=Line   50=Avg   60=Max\n");
}

TEST_F(VerboseDisplayTest, DirectoryShownOnlyWhenItChanges) {
  const char* files[][2] = {
      {"C:\\DOCS\\", "A.TXT"}, {"C:\\DOCS\\", "B.TXT"}, {"C:\\DOCS\\SUB\\", "C.TXT"}};
  for (auto& f : files) {
    Entry(f[0], f[1]);
    s.run.StatColumn = 0;
    ShowFileRow(s);
    Position(1, 1, 1, 2);
    Statistics(10, 0, 10);
  }
  EXPECT_EQ(host.Screenshot(),
            "C:/DOCS/\n"
            "A.TXT           1=Leaf 1=Side   1=Page   2=Line   10=Avg   10=Max\n"
            "B.TXT           1=Leaf 1=Side   1=Page   2=Line   10=Avg   10=Max\n"
            "C:/DOCS/SUB/\n"
            "C.TXT           1=Leaf 1=Side   1=Page   2=Line   10=Avg   10=Max\n");
}

TEST_F(VerboseDisplayTest, WideNumbersWidenTheirFieldsAfterABlank) {
  s.run.LastDirShown = s.entry.EntryDir;
  struct Numbers {
    long leaf;
    int side;
    long page;
    int row;
    long plain, maximum;
  };
  // 1234=Leaf fills its nine columns exactly and gets no blank; 12221=Leaf has ten characters and
  // becomes eleven with its blank.
  const Numbers files[] = {
      {12221, 1, 12221, 19, 4420176, 4420176},  // wider than their fields
      {1234, 2, 1234, 1234, 44201, 99999},      // filling them: written as they are
  };
  for (const Numbers& n : files) {
    // Showing positions can only raise StatColumn: the first file leaves 14 + 38 = 52, but the
    // second's statistics belong at 48.
    s.run.StatColumn = 0;
    ShowFileRow(s);
    Position(n.leaf, n.side, n.page, n.row);
    Statistics(n.plain, 0, n.maximum);
  }
  EXPECT_EQ(host.Screenshot(),
            "LETTER01.TXT  12221=Leaf 1=Side 12221=Page  19=Line 4420176=Avg 4420176=Max\n"
            "LETTER01.TXT 1234=Leaf 2=Side1234=Page1234=Line44201=Avg99999=Max\n");
}

TEST_F(VerboseDisplayTest, StatisticsFollowTheRightmostPositionShown) {
  s.run.LastDirShown = s.entry.EntryDir;
  ShowFileRow(s);
  Position(10000, 1, 1, 1);  // widened leaf field pushes the end to column 50
  // The text shrinks from 36 columns to 34, so columns 48 and 49 keep the old "ne". They hold it
  // only because ShowPosition has the wider held text drawn before it holds a narrower one.
  Position(2, 1, 2, 1);      // shorter text afterwards: the old tail stays on screen
  Statistics(7, 0, 7);
  EXPECT_EQ(host.Screenshot(),
            "LETTER01.TXT    2=Leaf 1=Side   2=Page   1=Line"
            "ne    7=Avg    7=Max\n");
}

TEST_F(VerboseDisplayTest, LongNameIsNotOverwritten) {
  s.run.LastDirShown = s.entry.EntryDir;
  // Sixteen characters plus 2 put the fields at column 18 instead of 14.
  Entry(s.entry.EntryDir, "chapter-one.text");
  ShowFileRow(s);
  Position(1, 1, 1, 0);
  Statistics(3, 0, 3);
  EXPECT_EQ(host.Screenshot(),
            "chapter-one.text    1=Leaf 1=Side   1=Page   0=Line    3=Avg    3=Max\n");
}

TEST_F(VerboseDisplayTest, NameWithoutExtensionIsShownWithoutADot) {
  s.run.LastDirShown = s.entry.EntryDir;
  // The last: a real name that ends in a dot keeps it.
  for (const char* name : {"Makefile", "a-rather-long-name", "notes."}) {
    Entry(s.entry.EntryDir, name);
    s.run.StatColumn = 0;
    ShowFileRow(s);
    Position(1, 1, 1, 0);
    Statistics(3, 0, 3);
  }
  EXPECT_EQ(host.Screenshot(),
            "Makefile        1=Leaf 1=Side   1=Page   0=Line    3=Avg    3=Max\n"
            "a-rather-long-name    1=Leaf 1=Side   1=Page   0=Line    3=Avg    3=Max\n"
            "notes.          1=Leaf 1=Side   1=Page   0=Line    3=Avg    3=Max\n");
}

TEST_F(VerboseDisplayTest, FileWithoutPositionGetsStatisticsAfterItsName) {
  s.run.LastDirShown = s.entry.EntryDir;
  ShowFileRow(s);
  // LETTER01 has 8 characters, so the name is followed by 12 - 8 = 4 blanks, and the nine-column
  // average field adds 4 more before 0=Avg.
  Statistics(0, 0, 0);
  EXPECT_EQ(host.Screenshot(), "LETTER01.TXT        0=Avg    0=Max\n");
}

TEST_F(VerboseDisplayTest, QuietWithoutVerboseButStillCountsTheLastPage) {
  s.settings.Verbose = 0;
  ShowFileRow(s);
  s.engine.counters().FormFeedCount = 2;
  // The engine ends the file before Verbose is tested, hence 3.
  EndTextFile(s);
  EXPECT_EQ(s.engine.counters().FormFeedCount, 3);
  EXPECT_EQ(host.Screenshot(), "");
}

}  // namespace
}  // namespace vorlane
