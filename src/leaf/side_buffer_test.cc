#include "leaf/side_buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "leaf/leaf_geometry.h"
#include "text/engine_test_util.h"

namespace vorlane {
namespace {

using testing::Engine;
using testing::Lf;

std::string B(size_t n) { return std::string(n, ' '); }

TEST(WriteSide, MarginAndSeparatorExample) {
  Engine e;
  e.s.settings.WidthPages = 2;
  e.s.settings.MarginLeft = 5;
  std::string out = e.Print({"Hello"});
  EXPECT_EQ(e.s.geometry.PageCols, 37);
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
  Settings& o = e.s.settings;
  o.Duplex = 1;
  o.WidthCols = 40;
  o.MarginLeft = 3;
  o.MarginTop = 2;
  o.DepthLines = 14;
  o.ChrVer = " ";
  e.s.control.Side1Bytes = "<S1>";
  e.s.control.Side2Bytes = "<S2>";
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
    e.s.settings.NoCR = c.noCR;
    e.s.settings.NoLF = c.noLF;
    EXPECT_EQ(e.Print({"a"}), c.out);
  }
  // A side that received only blank rows writes just its form feed.
  Engine e;
  EXPECT_EQ(e.Print({"\t\n \n"}), "\f");
}

TEST(WriteSide, LeafOutsideTheRangeIsEmptiedButNotWritten) {
  Engine e;
  e.s.settings.LeafBegin = 2;
  e.s.settings.WidthCols = 30;
  EXPECT_EQ(Lf(e.Print({"one\ftwo"})), "two\n\f");
  for (const std::string& cell : e.s.sides.cells) EXPECT_EQ(cell, "");
}

TEST(StoreSegment, UnderlinePaddingAndSideSelect) {
  Engine e;
  e.s.settings.WidthCols = 30;
  e.s.settings.Duplex = 1;
  e.Derive();
  NewPage(e.s);
  e.s.layout.Segment = "  underline   ";
  e.s.layout.UnderlineState = 1;
  StoreSegment(e.s);
  // Ten visible characters add twenty bytes; the cell still spans 30 columns.
  EXPECT_EQ(e.s.sides.Cell(1, 1, 1),
            "  underline" + std::string(9, '\b') + std::string(9, '_') + B(19));
  EXPECT_EQ(e.s.page.PageRow, 1);
  EXPECT_EQ(e.s.sides.RowsUsed[1], 1);

  e.s.settings.SideSelect = 1;
  NewPage(e.s);  // side 2: counted, not stored
  e.s.layout.UnderlineState = 0;
  e.s.layout.Segment = "back";
  StoreSegment(e.s);
  EXPECT_EQ(e.s.sides.Cell(2, 1, 1), "");
  EXPECT_EQ(e.s.sides.RowsUsed[2], 1);
}

TEST(StoreSegment, OccupiedCellIsReportedAndTheSegmentMovesDown) {
  Engine e;
  e.s.settings.WidthCols = 30;
  e.Derive();
  NewPage(e.s);
  e.s.sides.Cell(1, 1, 1) = "old  ";
  e.s.layout.Segment = "new";
  StoreSegment(e.s);
  EXPECT_EQ(e.host.Screenshot(), "*** OupAry$(1,1,1) is NOT empty! ***<old>\n");
  EXPECT_EQ(e.s.sides.Cell(1, 2, 1), "new");  // padded only when the row is composed
  EXPECT_EQ(e.s.page.PageRow, 2);
}

TEST(StoreSegment, NeverStoresPastTheSideBuffer) {
  Engine e;
  e.s.settings.WidthCols = 30;
  e.Derive();
  NewPage(e.s);
  const int rows = e.s.sides.rows;
  for (int r = 1; r <= rows; ++r) e.s.sides.Cell(1, r, 1) = "x";
  e.s.page.PageRow = 0;
  e.s.geometry.PageLines = rows + 5;  // as if the page were taller than the buffer
  e.s.layout.Segment = "lost";
  StoreSegment(e.s);
  EXPECT_LE(e.s.sides.RowsUsed[1], rows);
}

// Records each write: a serial line gets its rows byte by byte, with the flow
// control check before each; any other channel a whole side at once.
class WriteLog : public OutputSink {
 public:
  explicit WriteLog(std::vector<std::string>* writes) : writes_(writes) {}
  int Write(std::string_view bytes) override {
    writes_->emplace_back(bytes);
    return 0;
  }
  int Close() override { return 0; }

 private:
  std::vector<std::string>* writes_;
};

TEST(WriteSide, SerialLineGetsSingleBytesOtherChannelsWholeSides) {
  std::string expected;
  for (int serial = 0; serial <= 1; ++serial) {
    Engine e;
    e.s.settings.WidthPages = 2;
    e.s.settings.DepthLines = 6;
    std::vector<std::string> writes;
    e.s.output.channel = std::make_unique<WriteLog>(&writes);
    e.s.output.SerialDevice = serial;
    e.Print({"one\ntwo\nthree"});
    std::string all;
    for (const std::string& w : writes) all += w;
    if (!serial) {
      expected = all;
      ASSERT_EQ(writes.size(), 1u);  // the side and its form feed together
      EXPECT_EQ(writes[0].back(), '\f');
      EXPECT_NE(all.find("three"), std::string::npos);
      continue;
    }
    EXPECT_EQ(all, expected);
    for (const std::string& w : writes) EXPECT_EQ(w.size(), 1u);
  }
}

}  // namespace
}  // namespace vorlane
