/*
 * Places page tops through a test engine and compares the rows stored in the cells of a side, or
 * in some tests the bytes of the written leaf. Most expected rows are worked out from the page
 * width, as the centred field gets only the room that the left and right fields leave. The later
 * tests turn to what surrounds the rows: reuse of prepared fields, separators, the line that was
 * being placed, and page tops deeper than their page. Settings that shape the page must be set
 * before Derive, and the position before PlacePageTop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/engine_test_util.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

using testing::Engine;

// Spells out gaps by their width, so that the columns of an expected row can be added up.
std::string B(size_t n) { return std::string(n, ' '); }

// The page top of a page in the top row, as stored (trailing blanks cut).
std::vector<std::string> PageTop(Engine& e, int hdrFmt, int pageCols, const std::string& path) {
  Settings& o = e.settings;
  o.HdrFmt = hdrFmt;
  o.WidthCols = pageCols;
  // Works out the geometry from the settings, so it has to follow the change of width.
  e.Derive();
  // Parted at the first dot, as the list file parts it.
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  // A name like a.b.c gives base "a" and extension "b.c"; one without a dot gets an empty
  // extension.
  size_t dot = name.find('.');
  e.Open({path, name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot + 1),
          "2024-01-15 09:30 1234", "2024-01-15"},
         "");
  PagePosition& p = e.engine.page();
  p.LeafNo = 7;
  // PlacePageTop counts the page up before it prints the number, so 11 here shows as 12.
  p.PageNo = 11;
  // PageDown 1 is the top row of pages, which gets no separator rows.
  p.SideNo = p.PageAcross = p.PageDown = 1;
  p.PageRow = 0;
  e.engine.PlacePageTop();
  std::vector<std::string> rows;
  // PageRow started at 0, so it now tells how many rows the page top placed.
  for (int r = 1; r <= p.PageRow; ++r) {
    std::string cell = e.engine.sides().Cell(1, r, 1);
    EXPECT_LE(cell.size(), static_cast<size_t>(pageCols)) << "row " << r;
    // For a row of blanks only, find_last_not_of returns npos, which wraps to 0 when 1 is added,
    // and the row becomes an empty string.
    rows.push_back(cell.substr(0, cell.find_last_not_of(' ') + 1));
  }
  return rows;
}

// The path of 12 with a blank on either side takes 14 of 80 columns and starts at (80 - 14) / 2 =
// 33, counted from 1. That leaves 23 blanks after the 9 columns of the date and 24 before the
// caption of 10.
TEST(PlacePageTop, FramedHeaderExample) {
  Engine e;
  auto rows = PageTop(e, 4, 80, "C:\\TXT\\A.TXT");
  EXPECT_EQ(e.engine.page().PageNo, 12);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "24/03/15 " + B(23) + " C:/TXT/A.TXT " + B(24) + " Leaf Page");
  EXPECT_EQ(rows[1], "09:05:07 " + B(18) + " 2024-01-15 09:30 1234 " + B(20) + "    7   12");
}

// Format 1 appends the path or the stamp to a 9-column field if the sum fits the width: at 28
// columns, 9 + 20 and 9 + 21 are both too long, so the name and the bare date are used. The higher
// formats centre the text instead.
TEST(PlacePageTop, Formats) {
  struct Case {
    const char* name;
    int hdrFmt, pageCols;
    std::string path;
    int duplex;
    std::vector<std::string> rows;
  };
  // In the framed formats the room is the width less 9 for the date, the caption and 2 blanks. At
  // 29 columns that is 29 - 9 - 10 - 2 = 8, so a path of 8 gives way to the name; at 30 it is 9
  // and the path stays. At 27 only 6 are left, where even A.TXT with its blanks needs 7, so it
  // moves to column 1 and covers the date.
  const Case cases[] = {
      {"format 0 places nothing", 0, 40, "C:\\A.TXT", 0, {}},
      {"format 1 plain",
       1,
       40,
       "C:\\A.TXT",
       0,
       {"24/03/15 C:/A.TXT", "09:05:07 2024-01-15 09:30 1234"}},
      {"format 1 falls back to name and date",
       1,
       28,
       "C:\\LONGER\\PATH\\A.TXT",
       0,
       {"24/03/15 A.TXT", "09:05:07 2024-01-15"}},
      {"format 2 on a background of separators",
       2,
       40,
       "C:\\A.TXT",
       0,
       {"24/03/15 ----- C:/A.TXT ------ Leaf Page", "09:05:07 ---- 2024-01-15 -----    7   12"}},
      {"format 3 adds an empty row",
       3,
       40,
       "C:\\A.TXT",
       0,
       {"24/03/15       C:/A.TXT        Leaf Page", "09:05:07      2024-01-15          7   12",
        ""}},
      {"side caption and number",
       4,
       44,
       "C:\\A.TXT",
       1,
       {"24/03/15         C:/A.TXT        Leaf Page S",
        "09:05:07        2024-01-15          7   12 1"}},
      // Path of 8 and stamp of 21 characters: each must be shorter than its room.
      {"path as long as its room falls back to the name",
       4,
       29,
       "C:\\A.TXT",
       0,
       {"24/03/15 " + B(1) + " A.TXT " + B(2) + " Leaf Page", "2024-01-15" + B(9) + "    7   12"}},
      {"path one shorter than its room",
       4,
       30,
       "C:\\A.TXT",
       0,
       {"24/03/15  C:/A.TXT " + B(1) + " Leaf Page", "2024-01-15" + B(10) + "    7   12"}},
      {"stamp as long as its room falls back to the date",
       4,
       42,
       "C:\\A.TXT",
       0,
       {"24/03/15 " + B(6) + " C:/A.TXT " + B(7) + " Leaf Page",
        "09:05:07 " + B(5) + " 2024-01-15 " + B(6) + "    7   12"}},
      {"stamp one shorter than its room",
       4,
       43,
       "C:\\A.TXT",
       0,
       {"24/03/15 " + B(6) + " C:/A.TXT " + B(8) + " Leaf Page",
        "09:05:07  2024-01-15 09:30 1234 " + B(1) + "    7   12"}},
      {"narrowest page: name over the date",
       4,
       27,
       "C:\\DOCS\\README.TXT",
       0,
       {"README.TXT" + B(7) + " Leaf Page", "2024-01-15" + B(7) + "    7   12"}},
      {"short name from column 1 covers the date",
       4,
       27,
       "C:\\A.TXT",
       0,
       {"A.TXT" + B(12) + " Leaf Page", "2024-01-15" + B(7) + "    7   12"}},
      {"on separators too, with blanks",
       2,
       27,
       "C:\\DOCS\\TODO.MD",
       0,
       {"TODO.MD  -------- Leaf Page", "2024-01-15-------    7   12"}},
      {"a name of 9 needs no blanks",
       2,
       27,
       "C:\\DOCS\\TODO.TEXT",
       0,
       {"TODO.TEXT-------- Leaf Page", "2024-01-15-------    7   12"}},
      {"format 1: a name without extension has no dot",
       1,
       28,
       "C:\\LONGER\\PATH\\Makefile",
       0,
       {"24/03/15 Makefile", "09:05:07 2024-01-15"}},
      {"framed: a name without extension has no dot",
       4,
       40,
       "C:\\DOCS\\LONGDIR\\Makefile",
       0,
       {"24/03/15" + B(6) + " Makefile " + B(6) + " Leaf Page",
        "09:05:07" + B(6) + "2024-01-15" + B(6) + "    7   12"}},
      {"framed: a name with more dots keeps them all",
       4,
       40,
       "C:\\DOCS\\LONGDIR\\a.b.c",
       0,
       {"24/03/15" + B(7) + " a.b.c " + B(8) + " Leaf Page",
        "09:05:07" + B(6) + "2024-01-15" + B(6) + "    7   12"}},
      {"name longer than the room: the captions stand",
       4,
       39,
       "C:\\quarterly-report-2024-final.txt",
       0,
       {"quarterly-report-2024-final.t Leaf Page",
        "09:05:07" + B(5) + "2024-01-15" + B(6) + "    7   12"}},
      {"name longer than the row: the captions stand",
       4,
       44,
       "C:\\" + std::string(60, 'n') + ".txt",
       1,
       {std::string(32, 'n') + " Leaf Page S",
        "09:05:07" + B(8) + "2024-01-15" + B(6) + "    7   12 1"}},
  };
  for (const Case& c : cases) {
    Engine e;
    // A new engine for each case, so no prepared header row or clock field is carried over.
    e.settings.Duplex = c.duplex;
    // Compares the whole list, so a row too many fails as well as a wrong one.
    EXPECT_EQ(PageTop(e, c.hdrFmt, c.pageCols, c.path), c.rows) << c.name;
  }
}

// The page number gets at least 5 columns and the pair at least 10, and both grow for longer
// numbers. For 40001 and 40001 the page takes 6 with its blank, the pair is 11 long and gets 12,
// which gives " 40001 40001".
TEST(PlacePageTop, WideNumbersKeepABlankBeforeThem) {
  struct Case {
    long leaf, page;
    int duplex;
    std::string numbers;  // the end of row 2
  };
  // Each number ends under the last letter of " Leaf Page", up to 4 digits.
  const Case cases[] = {
      {7, 12, 0, "    7   12"},          {1234, 1234, 0, " 1234 1234"},
      {40001, 40001, 0, " 40001 40001"}, {12345, 12, 0, " 12345   12"},
      {1234, 40001, 1, " 1234 40001 2"},
  };
  for (const Case& c : cases) {
    Engine e;
    Settings& o = e.settings;
    o.HdrFmt = 4;
    o.WidthCols = 60;
    o.Duplex = c.duplex;
    e.Derive();
    e.Open(PageTitle{"C:\\A.TXT", "A", "TXT", "2024-01-15 09:30 1234", "2024-01-15"}, "");
    PagePosition& p = e.engine.page();
    p.LeafNo = c.leaf;
    // One less than expected, because placing the page top counts it up.
    p.PageNo = c.page - 1;
    // Puts the duplex case on the back side, so its row must end in 2 and its cell is looked up on
    // side 2.
    p.SideNo = 1 + c.duplex;
    p.PageAcross = p.PageDown = 1;
    p.PageRow = 0;
    e.engine.PlacePageTop();
    std::string row2 = e.engine.sides().Cell(p.SideNo, 2, 1);
    row2 = row2.substr(0, row2.find_last_not_of(' ') + 1);
    ASSERT_GE(row2.size(), c.numbers.size()) << c.numbers;
    // Takes in one more character than the expected end, which must be blank: the numbers may not
    // touch what stands to their left.
    EXPECT_EQ(row2.substr(row2.size() - c.numbers.size() - 1), " " + c.numbers) << c.numbers;
  }
}

// Fields made once are reused only while what they show stays the same.
TEST(PlacePageTop, HeadersFollowTheClockAndTheFile) {
  // One engine serves both calls on purpose, since the prepared date, time and first header row
  // live in its layout.
  Engine e;
  auto top = [&](const std::string& path) {
    // Empties the cells but not the prepared fields, so what is found after the second call was
    // placed by that call.
    e.engine.sides().cells.assign(e.engine.sides().cells.size(), std::string());
    return PageTop(e, 4, 80, path);
  };
  const auto first = top("C:\\TXT\\A.TXT");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].substr(0, 9), "09:05:07 ");
  // Changes both date and time, so the prepared clock fields no longer match and have to be made
  // again.
  e.now = {2025, 12, 31, 23, 59, 58};
  const auto later = top("C:\\TXT\\B.TXT");
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0].substr(0, 9), "25/12/31 ");
  // The first header row is kept ready as a whole, so a new path must cause it to be built anew.
  EXPECT_NE(later[0].find("C:/TXT/B.TXT"), std::string::npos);
  EXPECT_EQ(later[1].substr(0, 9), "23:59:58 ");
}

TEST(PlacePageTop, SeparatorRowsOnLowerPages) {
  Engine e;
  // Each character makes a full row of its own, in the order given: first a row of "=", then one
  // of "-".
  e.settings.ChrHor = "=-";
  e.settings.HdrFmt = 0;
  e.settings.WidthCols = 30;
  e.Derive();
  e.engine.page().SideNo = e.engine.page().PageAcross = 1;
  // Separators go only above pages that have another page over them on the same side.
  e.engine.page().PageDown = 2;
  e.engine.page().PageRow = 0;
  e.engine.PlacePageTop();
  EXPECT_EQ(e.engine.page().PageRow, 2);
  // Cells are addressed by the row on the side, so the second page down starts right after the
  // PageLines rows of the first.
  int first = e.geometry.PageLines + 1;
  EXPECT_EQ(e.engine.sides().Cell(1, first, 1), std::string(30, '='));
  EXPECT_EQ(e.engine.sides().Cell(1, first + 1, 1), std::string(30, '-'));
}

TEST(PlacePageTop, FormFeedInAHeaderIsPrintedNotObeyed) {
  // Obeyed, it would start a new page whose header starts a new page again.
  Engine e;
  e.settings.HdrFmt = 4;
  // Wide enough for the header rows to go straight to their cells instead of through the cutting
  // of lines, where a form feed would count.
  e.settings.WidthCols = 30;
  e.Derive();
  e.Open("A\fB.TXT", "text");
  e.PrintOpenFile();
  e.engine.WriteLeaf();
  // Still the first page: the form feed in the name started no other one.
  EXPECT_EQ(e.engine.page().PageSeq, 1);
  EXPECT_NE(e.out.find("A\fB.TXT"), std::string::npos);
  EXPECT_NE(e.out.find("\r\ntext\r\n\f"), std::string::npos);
}

TEST(PlacePageTop, LeavesTheLineBeingPlacedAsItFoundIt) {
  Engine e;
  e.settings.WidthCols = 30;
  e.Derive();
  e.engine.page().SideNo = e.engine.page().PageAcross = e.engine.page().PageDown = 1;
  e.engine.page().PageRow = 0;
  e.engine.window().CurLine = std::string("    text");
  // Two characters of the line are already used up, so the rest reads "  text" and must read the
  // same afterwards.
  e.engine.window().CurLine.start = 2;
  e.engine.layout().LineIndent = 6;
  // Header rows are built in this same buffer, so without the swap with the spare the last of them
  // would be left here.
  e.engine.layout().Segment = "segment";
  e.engine.layout().UnderlineState = -1;
  // The format with the most header rows, three, so the shared layout state is overwritten several
  // times before it is put back.
  e.settings.HdrFmt = 3;
  e.engine.PlacePageTop();
  EXPECT_EQ(e.engine.window().CurLine.str(), "  text");
  EXPECT_EQ(e.engine.layout().LineIndent, 6);
  EXPECT_EQ(e.engine.layout().Segment, "segment");
  EXPECT_EQ(e.engine.layout().UnderlineState, -1);
  EXPECT_EQ(e.engine.layout().HeaderMode, 0);
}

// The date and the name with its extension make 9 + 244 = 253 characters, which is 10 rows of 27;
// the row with the time is the eleventh.
TEST(PlacePageTop, PageTopDeeperThanItsPageStaysOnIt) {
  // A long separator leaves pages of 10 rows; a 240-character name cut into
  // 27-column rows makes a plain header of 11. Placed through the page-fit
  // check, that page top would start page tops without end.
  Engine e;
  Settings& o = e.settings;
  o.HdrFmt = 1;
  o.WidthCols = 27;
  o.DepthLines = 40;
  o.DepthPages = 2;
  o.ChrHor = std::string(20, '=');
  e.Derive();
  // The 20 separator rows come off the 40 lines, and two pages share the other 20. The test means
  // nothing unless the page is shorter than its page top.
  ASSERT_EQ(e.geometry.PageLines, 10);
  const std::string name(240, 'N');
  e.Open(name + ".TXT", "text");
  e.PrintOpenFile();
  // The date field fills 9 of the 27 columns, leaving 18 for the start of the name.
  EXPECT_EQ(e.engine.sides().Cell(1, 1, 1), "24/03/15 " + name.substr(0, 18));
  EXPECT_EQ(e.engine.sides().Cell(1, 11, 1).substr(0, 9), "09:05:07");
  // No page like this one holds a text row: the text goes right below its
  // page top instead of under the next page top, which is as deep.
  EXPECT_EQ(e.engine.page().PageSeq, 1);
  EXPECT_EQ(e.engine.sides().Cell(1, 12, 1).substr(0, 4), "text");
  EXPECT_TRUE(e.sink.occupied.empty());
  // The rows are only held in cells up to here; writing the leaf shows that the text below the
  // overlong page top reaches the output too.
  e.engine.WriteLeaf();
  EXPECT_NE(e.out.find("\r\ntext\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vorlane
