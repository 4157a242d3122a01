#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/engine_test_util.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

using testing::Engine;
using testing::Lf;

std::string B(size_t n) { return std::string(n, ' '); }

TEST(WriteSide, MarginAndSeparatorExample) {
  Engine e;
  e.settings.WidthPages = 2;
  e.settings.MarginLeft = 5;
  std::string out = e.Print({"Hello"});
  EXPECT_EQ(e.geometry.PageCols, 37);
  // Trailing blanks after the separator are cut; the separator runs down the
  // whole usable depth of the side.
  std::string row = B(5) + "Hello" + B(32) + "|\r\n";
  std::string rest = B(5) + B(37) + "|\r\n";
  std::string expected = row;
  for (int i = 1; i < 62; ++i) expected += rest;
  EXPECT_EQ(out, expected + "\f");
}

TEST(WriteSide, DuplexSidesWithControlStringsAndMarginsPerSide) {
  Engine e;
  Settings& o = e.settings;
  o.Duplex = 1;
  o.WidthCols = 40;
  o.MarginLeft = 3;
  o.MarginTop = 2;
  o.DepthLines = 22;
  o.ChrVer = " ";
  e.control.Side1Bytes = "<S1>";
  e.control.Side2Bytes = "<S2>";
  std::string text = "front\n\nmore\n\f\nback";
  // Side 2 has the left and right margins exchanged: no left margin. A blank
  // row inside the text keeps the margin blanks; blank rows at the end go.
  EXPECT_EQ(Lf(e.Print({text})), "<S1>\n\n   front\n   \n   more\n<S2>\n\n\nback\n\f");
}

TEST(WriteSide, LineEndsAndEmptySides) {
  struct Case {
    int noCR, noLF;
    const char* out;
  };
  const Case cases[] = {{0, 0, "a\r\n\f"}, {1, 0, "a\n\f"}, {0, 1, "a\r\f"}, {1, 1, "a\r\f"}};
  for (const Case& c : cases) {
    Engine e;
    e.settings.NoCR = c.noCR;
    e.settings.NoLF = c.noLF;
    EXPECT_EQ(e.Print({"a"}), c.out);
  }
  // A side that received only blank rows writes just its form feed.
  Engine e;
  EXPECT_EQ(e.Print({"\t\n \n"}), "\f");
}

TEST(WriteSide, LeafOutsideTheRangeIsEmptiedButNotWritten) {
  Engine e;
  e.settings.LeafBegin = 2;
  e.settings.WidthCols = 30;
  EXPECT_EQ(Lf(e.Print({"one\ftwo"})), "two\n\f");
  for (const std::string& cell : e.engine.sides().cells) EXPECT_EQ(cell, "");
}

TEST(StoreSegment, UnderlinePaddingAndSideSelect) {
  Engine e;
  e.settings.WidthCols = 30;
  e.settings.Duplex = 1;
  e.Derive();
  e.engine.NewPage();
  e.engine.layout().Segment = "  underline   ";
  e.engine.layout().UnderlineState = 1;
  e.engine.StoreSegment();
  // Ten visible characters add twenty bytes; the cell still spans 30 columns.
  EXPECT_EQ(e.engine.sides().Cell(1, 1, 1),
            "  underline" + std::string(9, '\b') + std::string(9, '_') + B(19));
  EXPECT_EQ(e.engine.page().PageRow, 1);
  EXPECT_EQ(e.engine.sides().RowsUsed[1], 1);

  e.settings.SideSelect = 1;
  e.engine.NewPage();  // side 2: counted, not stored
  e.engine.layout().UnderlineState = 0;
  e.engine.layout().Segment = "back";
  e.engine.StoreSegment();
  EXPECT_EQ(e.engine.sides().Cell(2, 1, 1), "");
  EXPECT_EQ(e.engine.sides().RowsUsed[2], 1);
}

TEST(StoreSegment, OccupiedCellIsReportedAndTheSegmentMovesDown) {
  Engine e;
  e.settings.WidthCols = 30;
  e.Derive();
  e.engine.NewPage();
  e.engine.sides().Cell(1, 1, 1) = "old  ";
  e.engine.layout().Segment = "new";
  e.engine.StoreSegment();
  using Occupied = testing::RecordingSideSink::Occupied;
  EXPECT_EQ(e.sink.occupied, (std::vector<Occupied>{{1, 1, 1, "old"}}));
  EXPECT_EQ(e.engine.sides().Cell(1, 2, 1), "new");  // padded only when the row is composed
  EXPECT_EQ(e.engine.page().PageRow, 2);
}

TEST(StoreSegment, NeverStoresPastTheSideBuffer) {
  Engine e;
  e.settings.WidthCols = 30;
  e.Derive();
  e.engine.NewPage();
  const int rows = e.engine.sides().rows;
  for (int r = 1; r <= rows; ++r) e.engine.sides().Cell(1, r, 1) = "x";
  e.engine.page().PageRow = 0;
  e.geometry.PageLines = rows + 5;  // as if the page were taller than the buffer
  e.engine.layout().Segment = "lost";
  e.engine.StoreSegment();
  EXPECT_LE(e.engine.sides().RowsUsed[1], rows);
}

TEST(WriteSide, EachSideLeavesWholeWithItsLeafAndSide) {
  Engine e;
  e.settings.WidthCols = 30;
  e.settings.Duplex = 1;
  e.settings.LeafBegin = 2;
  e.control.Side1Bytes = "[1]";
  e.control.Side2Bytes = "[2]";
  e.settings.MarginTop = 1;
  e.Print({"a\fb\fc"});
  const auto& sides = e.sink.sides;
  ASSERT_EQ(sides.size(), 4u);
  // Leaf 1 lies before LeafBegin: emptied, handed over without bytes.
  EXPECT_EQ(sides[0].leaf, 1);
  EXPECT_EQ(sides[0].side, 1);
  EXPECT_FALSE(sides[0].selected);
  EXPECT_EQ(sides[0].bytes, "");
  EXPECT_EQ(sides[1].side, 2);
  EXPECT_EQ(sides[1].bytes, "");
  // Control string, top margin, rows and the form feed in one piece; the
  // front of a duplex leaf runs on into its back.
  EXPECT_EQ(sides[2].leaf, 2);
  EXPECT_TRUE(sides[2].selected);
  EXPECT_EQ(sides[2].bytes, "[1]\r\nc\r\n");
  EXPECT_EQ(sides[3].side, 2);
  EXPECT_EQ(sides[3].bytes, "[2]\r\n\f");
}

}  // namespace
}  // namespace vorlane
