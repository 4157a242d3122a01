#include "leaf/verbose_display.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"

namespace vorlane {
namespace {

class VerboseDisplayTest : public ::testing::Test {
 protected:
  VerboseDisplayTest() {
    s.settings.Verbose = 1;
    s.entry.EntryDir = "C:\\DOCS";
    s.entry.EntryBase = "LETTER01";
    s.entry.EntryExt = "TXT";
  }
  void Position(long leaf, int side, long page, int row) {
    s.engine.page().LeafNo = leaf;
    s.engine.page().SideNo = side;
    s.engine.page().PageNo = page;
    s.engine.page().PageRow = row;
    ShowPosition(s, s.engine.page());
  }
  void Statistics(long plain, long formFeeds, long maximum) {
    s.engine.counters().PlainLineCount = plain;
    s.engine.counters().FormFeedCount = formFeeds;
    s.engine.counters().MaxLinesSinceFF = maximum;
    EndTextFile(s);
  }
  FakeHost host;
  RunState s{host};
};

TEST_F(VerboseDisplayTest, FinishedRowOfAFile) {
  ShowFileRow(s);
  Position(1, 1, 1, 0);
  Position(3, 1, 5, 23);
  Statistics(150, 2, 60);  // three pages of 50, 60 and 40 lines
  EXPECT_EQ(host.Screenshot(),
            "C:/DOCS\n"
            "LETTER01.TXT    3=Leaf 1=Side   5=Page  23=Line   50=Avg   60=Max\n");
}

TEST_F(VerboseDisplayTest, DirectoryShownOnlyWhenItChanges) {
  const char* files[][2] = {{"C:\\DOCS", "A"}, {"C:\\DOCS", "B"}, {"C:\\DOCS\\SUB", "C"}};
  for (auto& f : files) {
    s.entry.EntryDir = f[0];
    s.entry.EntryBase = f[1];
    s.run.StatColumn = 0;
    ShowFileRow(s);
    Position(1, 1, 1, 2);
    Statistics(10, 0, 10);
  }
  EXPECT_EQ(host.Screenshot(),
            "C:/DOCS\n"
            "A.TXT           1=Leaf 1=Side   1=Page   2=Line   10=Avg   10=Max\n"
            "B.TXT           1=Leaf 1=Side   1=Page   2=Line   10=Avg   10=Max\n"
            "C:/DOCS/SUB\n"
            "C.TXT           1=Leaf 1=Side   1=Page   2=Line   10=Avg   10=Max\n");
}

TEST_F(VerboseDisplayTest, WideNumbersWidenTheirFields) {
  s.run.LastDirShown = s.entry.EntryDir;
  ShowFileRow(s);
  Position(123456, 2, 10000, 12345);
  Statistics(1234567, 0, 99999);
  EXPECT_EQ(host.Screenshot(),
            "LETTER01.TXT 123456=Leaf 2=Side10000=Page12345=Line1234567=Avg99999=Max\n");
}

TEST_F(VerboseDisplayTest, StatisticsFollowTheRightmostPositionShown) {
  s.run.LastDirShown = s.entry.EntryDir;
  ShowFileRow(s);
  Position(10000, 1, 1, 1);  // widened leaf field pushes the end to column 49
  Position(2, 1, 2, 1);      // shorter text afterwards: the old tail stays on screen
  Statistics(7, 0, 7);
  EXPECT_EQ(host.Screenshot(),
            "LETTER01.TXT    2=Leaf 1=Side   2=Page   1=Line"
            "e    7=Avg    7=Max\n");
}

TEST_F(VerboseDisplayTest, LongNameIsNotOverwritten) {
  s.run.LastDirShown = s.entry.EntryDir;
  s.entry.EntryBase = "chapter-one";
  s.entry.EntryExt = "text";
  ShowFileRow(s);
  Position(1, 1, 1, 0);
  Statistics(3, 0, 3);
  EXPECT_EQ(host.Screenshot(),
            "chapter-one.text    1=Leaf 1=Side   1=Page   0=Line    3=Avg    3=Max\n");
}

TEST_F(VerboseDisplayTest, FileWithoutPositionGetsStatisticsAfterItsName) {
  s.run.LastDirShown = s.entry.EntryDir;
  ShowFileRow(s);
  Statistics(0, 0, 0);
  EXPECT_EQ(host.Screenshot(), "LETTER01.TXT        0=Avg    0=Max\n");
}

TEST_F(VerboseDisplayTest, QuietWithoutVerboseButStillCountsTheLastPage) {
  s.settings.Verbose = 0;
  ShowFileRow(s);
  s.engine.counters().FormFeedCount = 2;
  EndTextFile(s);
  EXPECT_EQ(s.engine.counters().FormFeedCount, 3);
  EXPECT_EQ(host.Screenshot(), "");
}

}  // namespace
}  // namespace vorlane
