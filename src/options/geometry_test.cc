/*
 * Fills a Settings, calls DeriveGeometry and compares the fault and the values that come back. The
 * table test varies a few fields per case and looks at the page size, the side rows and the first
 * failed check. The two tests after it look at the row count of a side too deep, and at the
 * corrected settings, line end, sides and buffer need.
 */
#include "options/geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

// Settings as parsed: the defaults with the fields a case changes.
struct Given {
  // The cases set these by designated initialisers, which C++ wants in the order of declaration,
  // so a field moved here can break the table below.
  int cols = 80, across = 1, lines = 62, down = 1;  // WidthCols, WidthPages, DepthLines, DepthPages
  int left = 0;                                     // MarginLeft [columns]
  size_t ver = 1, hor = 1;                          // ChrVer, ChrHor [characters]
  int book = 0, side = 0;                           // Book, SideSelect
};

TEST(DeriveGeometry, PageSizeFloorsAndChecks) {
  struct Case {
    const char* name;
    GeometryFault fault;
    // A 0 is a value not reached because an earlier check failed: for 211 lines pageCols is
    // already 80, but pageLines and sideRows are still 0.
    int pageCols, pageLines, sideRows;
    Given in;
  };
  using F = GeometryFault;
  // A page across gets (columns - margins - separators) / across, cut to an integer: 100 columns,
  // 2 across and a ChrVer of 3 give 97 / 2 = 48. The floor of 27 lifts 81 columns, 3 across, from
  // 79 / 3 = 26. Down has a floor of 10: 180 lines, 9 down and a ChrHor of 30 give 10 lines, and a
  // side of 9 * 10 + 8 * 30 = 330 rows.
  const Case cases[] = {
      {"defaults", F::kNone, 80, 62, 62, {}},
      {"floor of 27 columns", F::kNone, 27, 62, 62, {.cols = 81, .across = 3}},
      {"negative remainder: 27", F::kNone, 27, 62, 62, {.cols = 100, .across = 2, .ver = 120}},
      {"negative remainder: 10", F::kNone, 80, 10, 330, {.lines = 180, .down = 9, .hor = 30}},
      {"a gap per separator character", F::kNone, 48, 62, 62, {.cols = 100, .across = 2, .ver = 3}},
      {"12 across: checked, then 1", F::kNone, 324, 62, 62, {.cols = 324, .across = 12}},
      {"margins narrow the text", F::kNone, 37, 62, 62, {.cols = 80, .across = 2, .left = 5}},
      {"400 columns", F::kNone, 400, 62, 62, {.cols = 400}},
      {"210 lines", F::kNone, 80, 210, 210, {.lines = 210}},
      {"27 per page across", F::kColumnsInvalid, 0, 0, 0, {.cols = 80, .across = 3}},
      {"negative width", F::kColumnsInvalid, 0, 0, 0, {.cols = 10, .left = 20}},
      {"401 columns", F::kTooManyColumns, 0, 0, 0, {.cols = 401}},
      {"below 0 across: checked", F::kTooManyColumns, 0, 0, 0, {.cols = 30000, .across = -9}},
      {"20 per page down", F::kLinesInvalid, 80, 0, 0, {.down = 4}},
      {"211 lines", F::kTooManyLines, 80, 0, 0, {.lines = 211}},
      {"columns before lines", F::kTooManyColumns, 0, 0, 0, {.cols = 401, .lines = 211}},
      {"side too deep", F::kSideTooDeep, 80, 10, 0, {.down = 3, .hor = 16400}},
      {"booklet, one side", F::kBookOneSided, 80, 62, 62, {.book = 1}},
      {"booklet, side 1", F::kNone, 80, 62, 62, {.book = 1, .side = 1}},
  };
  for (const Case& c : cases) {
    Settings o;
    o.WidthCols = c.in.cols;
    o.WidthPages = c.in.across;
    o.DepthLines = c.in.lines;
    o.DepthPages = c.in.down;
    o.MarginLeft = c.in.left;
    o.ChrVer.assign(c.in.ver, '|');
    o.ChrHor.assign(c.in.hor, '-');
    o.Book = c.in.book;
    o.SideSelect = c.in.side;
    const DerivedGeometry d = DeriveGeometry(o);
    EXPECT_EQ(d.fault, c.fault) << c.name;
    EXPECT_EQ(d.geometry.PageCols, c.pageCols) << c.name;
    EXPECT_EQ(d.geometry.PageLines, c.pageLines) << c.name;
    EXPECT_EQ(d.geometry.SideRows, c.sideRows) << c.name;
  }
}

TEST(DeriveGeometry, SideTooDeepNamesTheRowsASideWouldNeed) {
  Settings o;
  o.DepthPages = 3;
  o.ChrHor.assign(16400, '=');
  // The count is reported although the check fails: 3 pages at the floor of 10 and 2 separators
  // make 32830 rows, above kMaxSideRows.
  EXPECT_EQ(DeriveGeometry(o).sideRows, 3 * 10 + 2 * 16400);
}

TEST(DeriveGeometry, CorrectionsLineEndsSidesAndNeed) {
  Settings o;
  o.HdrFmt = 5;
  o.TabSize = 10;
  o.MarginLeft = 100;
  o.MarginRight = 3;
  o.WidthPages = 0;
  o.LeafBegin = -3;
  o.LeafEnd = 0;
  o.NoCR = o.NoLF = 1;
  o.Duplex = 1;
  o.ReverseLeafOrder = 1;
  const DerivedGeometry d = DeriveGeometry(o);
  ASSERT_EQ(d.fault, GeometryFault::kNone);
  const Settings& c = d.settings;
  EXPECT_EQ(c.HdrFmt, 4);
  EXPECT_EQ(c.TabSize, 2);
  EXPECT_EQ(c.MarginLeft, 0);
  EXPECT_EQ(c.WidthPages, 1);
  // 80 columns less the right margin of 3; the left margin of 100 was corrected to 0 and takes
  // nothing away.
  EXPECT_EQ(c.WidthCols, 77);
  EXPECT_EQ(c.LeafBegin, 1);
  EXPECT_EQ(c.LeafEnd, 1);
  EXPECT_EQ(c.IsolateLeaves, 1);
  // With both NoCR and NoLF set a carriage return still remains, so the line end is not empty.
  EXPECT_EQ(d.geometry.LineEnd, "\r");
  EXPECT_EQ(d.geometry.Sides, 2);
  EXPECT_EQ(d.geometry.LeafBufferNeed, 2L * 77 * 62);
  EXPECT_EQ(DeriveGeometry(Settings{}).settings.LeafEnd, kNoLastLeaf);  // 32767: to the end
}

}  // namespace
}  // namespace vorlane
