#include <gtest/gtest.h>

#include "text/engine_test_util.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

using testing::Engine;
using testing::Lf;

// The pages of one leaf as placed on its sides: "1 3 / 2 4 | 5 7 / 6 8"
// (rows separated by "/", sides by "|").
std::string Placement(int w, int d, int book, int rowMajor, int duplex) {
  Engine e;
  Settings& o = e.settings;
  o.WidthPages = w;
  o.DepthPages = d;
  o.WidthCols = 30 * w;
  o.Book = book;
  o.RowMajorOrder = rowMajor;
  o.Duplex = duplex;
  e.Derive();
  const int sides = e.geometry.Sides;
  std::vector<std::vector<std::vector<int>>> grid(
      3, std::vector<std::vector<int>>(d + 1, std::vector<int>(w + 1)));
  for (int page = 1; page <= w * d * sides; ++page) {
    e.engine.NewPage();
    EXPECT_EQ(e.engine.page().PageInLeaf, page);
    EXPECT_EQ(e.engine.page().LeafNo, 1);
    EXPECT_EQ(e.engine.page().PageRow, 0);
    grid[e.engine.page().SideNo][e.engine.page().PageDown][e.engine.page().PageAcross] = page;
  }
  e.engine.NewPage();
  EXPECT_EQ(e.engine.page().LeafNo, 2);
  EXPECT_EQ(e.engine.page().PageInLeaf, 1);
  std::string out;
  for (int side = 1; side <= sides; ++side) {
    if (side > 1) out += " | ";
    for (int down = 1; down <= d; ++down) {
      if (down > 1) out += " / ";
      for (int across = 1; across <= w; ++across)
        out += (across > 1 ? " " : "") + std::to_string(grid[side][down][across]);
    }
  }
  return out;
}

TEST(NewPage, Placement) {
  EXPECT_EQ(Placement(2, 2, 0, 0, 1), "1 3 / 2 4 | 5 7 / 6 8");
  EXPECT_EQ(Placement(2, 2, 0, 1, 1), "1 2 / 3 4 | 5 6 / 7 8");
  EXPECT_EQ(Placement(2, 2, 1, 0, 1), "1 5 / 3 7 | 6 2 / 8 4");
  EXPECT_EQ(Placement(2, 2, 1, 1, 1), "1 3 / 5 7 | 4 2 / 8 6");
  EXPECT_EQ(Placement(3, 1, 1, 0, 1), "1 3 5 | 6 4 2");
  EXPECT_EQ(Placement(1, 3, 1, 1, 1), "1 / 3 / 5 | 2 / 4 / 6");
  EXPECT_EQ(Placement(2, 2, 0, 0, 0), "1 3 / 2 4");
  EXPECT_EQ(Placement(2, 1, 1, 0, 1), "1 3 | 4 2");
  EXPECT_EQ(Placement(3, 1, 0, 1, 0), "1 2 3");  // row-major with one row: as column order
  EXPECT_EQ(Placement(3, 2, 0, 0, 1), "1 3 5 / 2 4 6 | 7 9 11 / 8 10 12");
}

TEST(LeafGeometry, CapacityAndSideRows) {
  struct Case {
    int pageLines, chrHor, down, r;
    int capacity, sideRow;
  };
  const Case cases[] = {
      {30, 1, 1, 1, 30, 1},   {30, 1, 1, 30, 30, 30}, {30, 1, 2, 1, 31, 31},
      {30, 1, 2, 31, 31, 61}, {30, 1, 3, 1, 31, 62},  {30, 1, 3, 31, 31, 92},
      {10, 2, 2, 1, 12, 11},  {10, 2, 3, 1, 12, 23},  {10, 2, 4, 12, 12, 46},
  };
  for (const Case& c : cases) {
    Engine e;
    e.geometry.PageLines = c.pageLines;
    e.settings.ChrHor = std::string(static_cast<size_t>(c.chrHor), '-');
    e.engine.page().PageDown = c.down;
    EXPECT_EQ(e.engine.PageCapacity(), c.capacity) << c.down;
    EXPECT_EQ(e.engine.SideRow(c.r), c.sideRow) << c.down << " " << c.r;
  }
}

TEST(LeafGeometry, SideBufferHoldsTallSides) {
  // The floor of 10 rows per page with a long separator makes a side taller
  // than 210 rows; every row of it must have a place.
  Engine e;
  e.settings.DepthPages = 9;
  e.settings.DepthLines = 180;
  e.settings.ChrHor = std::string(30, '=');
  e.settings.HdrFmt = 0;
  std::string text;
  for (int i = 1; i <= 9 * 10; ++i) text += "row" + std::to_string(i) + "\n";
  std::string out = Lf(e.Print({text}));
  EXPECT_GE(e.engine.sides().rows, 9 * 10 + 8 * 30);
  EXPECT_NE(out.find("row90\n\f"), std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 9 * 10 + 8 * 30);
}

TEST(WriteLeaf, SidesWrittenAndLeafRange) {
  struct Case {
    int sideSelect, duplex;
    const char* out;
  };
  // Two one-page files on one leaf of two sides (or two leaves of one side).
  const Case cases[] = {
      {1, 0, "A\n\f"},  // the back is composed but never stored
      {2, 0, "B\n\f"},
      {0, 1, "[1]A\n[2]B\n\f"},  // duplex: no form feed between the sides
      {0, 0, "A\n\fB\n\f"},      // one side per leaf
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.SideSelect = c.sideSelect;
    e.settings.Duplex = c.duplex;
    e.control.Side1Bytes = "[1]";
    e.control.Side2Bytes = "[2]";
    e.settings.WidthCols = 30;
    EXPECT_EQ(Lf(e.Print({"A", "B"})), c.out) << c.sideSelect << c.duplex;
  }
}

TEST(WriteLeaf, LeafRangeComposesButWritesOnlyChosenLeaves) {
  Engine e;
  e.settings.WidthCols = 30;
  e.settings.LeafBegin = 2;
  e.settings.LeafEnd = 3;
  EXPECT_EQ(Lf(e.Print({"1\f2\f3\f4\f5", "6"})), "2\n\f3\n\f");
  EXPECT_EQ(e.engine.page().LeafNo, 4);  // the pass stopped on the first page past the range
}

TEST(EndOfFileLeafJump, IsolateFilesMovesToTheLastPageOfTheLeaf) {
  for (int isolate : {0, 1}) {
    Engine e;
    e.settings.WidthPages = 3;
    e.settings.WidthCols = 90;
    e.settings.Duplex = 1;
    e.settings.IsolateFiles = isolate;
    e.Derive();
    e.engine.NewPage();
    e.engine.NewPage();
    e.engine.EndOfFileLeafJump();
    EXPECT_EQ(e.engine.page().PageSeq, isolate ? 6 : 2);
    e.engine.NewPage();
    EXPECT_EQ(e.engine.page().LeafNo, isolate ? 2 : 1);
  }
}

}  // namespace
}  // namespace vorlane
