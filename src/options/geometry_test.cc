#include "options/geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

// Settings as parsed: the defaults with the fields a case changes.
struct Given {
  int widthCols = 80, widthPages = 1, depthLines = 62, depthPages = 1;
  int marginLeft = 0, marginRight = 0;
  size_t chrVer = 1, chrHor = 1;  // [characters]
  int book = 0, sideSelect = 0;
};

TEST(DeriveGeometry, PageSizeFloorsAndChecks) {
  struct Case {
    const char* name;
    Given in;
    GeometryFault fault;
    int pageCols, pageLines, sideRows;
  };
  const GeometryFault kNone = GeometryFault::kNone;
  const Case cases[] = {
      {"defaults", {}, kNone, 80, 62, 62},
      {"floor of 27 columns", {.widthCols = 81, .widthPages = 3}, kNone, 27, 62, 62},
      {"separators longer than the text: floor", {.widthCols = 100, .widthPages = 2, .chrVer = 120},
       kNone, 27, 62, 62},
      {"negative remainder of lines: floor of 10", {.depthLines = 180, .depthPages = 9, .chrHor = 30},
       kNone, 80, 10, 330},
      {"a gap per separator character", {.widthCols = 100, .widthPages = 2, .chrVer = 3}, kNone,
       48, 62, 62},
      {"pages across past 9 pass the check and become 1", {.widthCols = 324, .widthPages = 12},
       kNone, 324, 62, 62},
      {"margins narrow the text", {.widthCols = 80, .widthPages = 2, .marginLeft = 5}, kNone, 37,
       62, 62},
      {"400 columns", {.widthCols = 400}, kNone, 400, 62, 62},
      {"210 lines", {.depthLines = 210}, kNone, 80, 210, 210},
      {"27 per page across must fit", {.widthCols = 80, .widthPages = 3},
       GeometryFault::kColumnsInvalid, 0, 0, 0},
      {"a negative width fails the column check", {.widthCols = 10, .marginLeft = 20},
       GeometryFault::kColumnsInvalid, 0, 0, 0},
      {"401 columns", {.widthCols = 401}, GeometryFault::kTooManyColumns, 0, 0, 0},
      {"pages across below 0 pass the first check", {.widthCols = 30000, .widthPages = -9},
       GeometryFault::kTooManyColumns, 0, 0, 0},
      {"20 per page down must fit", {.depthPages = 4}, GeometryFault::kLinesInvalid, 80, 0, 0},
      {"211 lines", {.depthLines = 211}, GeometryFault::kTooManyLines, 80, 0, 0},
      {"columns are checked before lines", {.widthCols = 401, .depthLines = 211},
       GeometryFault::kTooManyColumns, 0, 0, 0},
      {"side deeper than its rows can be numbered",
       {.depthLines = 62, .depthPages = 3, .chrHor = 16400}, GeometryFault::kSideTooDeep, 80, 10,
       0},
      {"booklet needs two sides", {.book = 1}, GeometryFault::kBookOneSided, 80, 62, 62},
      {"booklet with one side selected", {.book = 1, .sideSelect = 1}, kNone, 80, 62, 62},
  };
  for (const Case& c : cases) {
    Settings o;
    o.WidthCols = c.in.widthCols;
    o.WidthPages = c.in.widthPages;
    o.DepthLines = c.in.depthLines;
    o.DepthPages = c.in.depthPages;
    o.MarginLeft = c.in.marginLeft;
    o.MarginRight = c.in.marginRight;
    o.ChrVer.assign(c.in.chrVer, '|');
    o.ChrHor.assign(c.in.chrHor, '-');
    o.Book = c.in.book;
    o.SideSelect = c.in.sideSelect;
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
  EXPECT_EQ(c.WidthCols, 77);
  EXPECT_EQ(c.LeafBegin, 1);
  EXPECT_EQ(c.LeafEnd, 1);
  EXPECT_EQ(c.IsolateLeaves, 1);
  EXPECT_EQ(d.geometry.LineEnd, "\r");
  EXPECT_EQ(d.geometry.Sides, 2);
  EXPECT_EQ(d.geometry.LeafBufferNeed, 2L * 77 * 62);
  EXPECT_EQ(DeriveGeometry(Settings{}).settings.LeafEnd, kNoLastLeaf);  // 32767: to the end
}

}  // namespace
}  // namespace vorlane
