#include "options/validation.h"

#include <cmath>
#include <string>
#include <utility>

#include "device/hex_string.h"
#include "device/out_file.h"
#include "options/option_sources.h"
#include "run/console.h"
#include "run/texts.h"
#include "run/blanks.h"

namespace vorlane {
namespace {

[[noreturn]] void AlertAndExit(RunState& s, std::string_view message) {
  SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
  s.con.Write(message);
  s.con.Write("\a");
  s.con.NewLine();
  ExitProgram(s, 255);
}

[[noreturn]] void FailAndExit(RunState& s, std::string_view message) {
  s.con.WriteLine(message);
  ExitProgram(s, 255);
}

[[noreturn]] void LimitAndExit(RunState& s, std::string_view open, long limit,
                               std::string_view close) {
  s.con.Write(open);
  s.con.Write(std::to_string(limit));
  s.con.WriteLine(close);
  ExitProgram(s, 255);
}

long FloorDiv(long a, long b) {
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

void Correct(int& value, int low, int high, int replacement) {
  if (value < low || value > high) value = replacement;
}

}  // namespace

void ValidateSettings(RunState& s) {
  Settings& o = s.settings;
  Geometry& g = s.geometry;
  ControlBytes& c = s.control;

  s.con.EraseToEnd(79);
  s.con.MoveToColumn(1);
  if (o.Verbose) {
    s.con.Write(s.options.ProgramPath);
    s.con.Write(" ");
    s.con.WriteLine(TypedSlashes(TrimBlanks(s.options.ParsedLine), s.host.Start().args));
  }

  c.InitBytes = DecodeHexString(s, o.HexInit);
  c.ResetBytes = DecodeHexString(s, o.HexReset);
  c.Side1Bytes = DecodeHexString(s, o.HexSide1);
  c.Side2Bytes = DecodeHexString(s, o.HexSide2);
  if (c.InitBytes.empty() != c.ResetBytes.empty()) AlertAndExit(s, texts::kHexInitPairing);
  if (c.Side1Bytes.empty() != c.Side2Bytes.empty()) AlertAndExit(s, texts::kHexSidePairing);
  // A PDF marks its sides itself: the side strings are for raw printers.
  if (o.Duplex && !o.Pdf && (c.Side1Bytes.empty() || c.Side2Bytes.empty())) {
    AlertAndExit(s, texts::kDuplexNeedsSides);
  }

  NormaliseOutFile(s);

  g.LineEnd = "\r\n";
  if (o.NoCR) g.LineEnd = "\n";
  if (o.NoLF) g.LineEnd = "\r";

  Correct(o.HdrFmt, 0, 4, 4);
  Correct(o.TabSize, 0, 9, 2);
  Correct(o.MarginLeft, 1, 99, 0);
  Correct(o.MarginRight, 1, 99, 0);
  Correct(o.MarginTop, 1, 99, 0);
  Correct(o.MarginBottom, 1, 99, 0);

  Geometry::Margins m{o.MarginLeft, o.MarginRight, o.MarginTop, o.MarginBottom};
  g.SideMargins[1] = m;
  g.SideMargins[2] = m;
  if (!o.NoMarginXchange) {
    Geometry::Margins& back = g.SideMargins[2];
    if (!o.ReverseLeafOrder) {
      std::swap(back.left, back.right);
    } else {
      std::swap(back.top, back.bottom);
    }
  }

  // Columns. The tests use WidthPages as parsed, before its correction.
  g.TextCols = o.WidthCols - g.SideMargins[1].left - g.SideMargins[1].right;
  o.WidthCols = g.TextCols;
  if (27L * o.WidthPages > g.TextCols) FailAndExit(s, texts::kColumnsInvalid);
  if (g.TextCols > kMaxColumns) {
    LimitAndExit(s, texts::kMaximumColumnsOpen, kMaxColumns, texts::kFrameClose);
  }
  Correct(o.WidthPages, 1, 9, 1);
  long across = o.WidthPages;
  long pageCols = FloorDiv(g.TextCols - (across - 1) * static_cast<long>(o.ChrVer.size()), across);
  g.PageCols = static_cast<int>(pageCols < 27 ? 27 : pageCols);

  // Lines, likewise.
  g.TextLines = o.DepthLines - g.SideMargins[1].top - g.SideMargins[1].bottom;
  o.DepthLines = g.TextLines;
  if (20L * o.DepthPages > g.TextLines) FailAndExit(s, texts::kLinesInvalid);
  if (g.TextLines > kMaxLines) {
    LimitAndExit(s, texts::kMaximumLinesOpen, kMaxLines, texts::kFrameClose);
  }
  Correct(o.DepthPages, 1, 9, 1);
  long down = o.DepthPages;
  long gapRows = static_cast<long>(o.ChrHor.size());
  long pageLines = FloorDiv(g.TextLines - (down - 1) * gapRows, down);
  g.PageLines = static_cast<int>(pageLines < 10 ? 10 : pageLines);
  // Only the floor of 10 can make a side deeper than TextLines; the side
  // buffer is sized for it, within a bound its row numbers can hold.
  long sideRows = down * g.PageLines + (down - 1) * gapRows;
  if (sideRows > kMaxSideRows) {
    LimitAndExit(s, texts::kSideTooDeepOpen, sideRows, texts::kSideTooDeepClose);
  }
  g.SideRows = static_cast<int>(sideRows);

  if (o.ReverseLeafOrder) o.IsolateLeaves = 1;
  g.Sides = (o.SideSelect != 0 || o.Duplex) ? 2 : 1;
  if (o.Book && g.Sides == 1) {
    s.con.Write(texts::kBadCombination);
    s.con.Write("\a");
    s.con.NewLine();
    s.con.WriteLine(texts::kBookNeedsTwoSides);
    s.con.WriteLine(texts::kBookOptions);
    ExitProgram(s, 255);
  }
  if (o.LeafBegin < 1) o.LeafBegin = 1;
  if (o.LeafEnd < o.LeafBegin) o.LeafEnd = o.LeafBegin;
  // 32767, the largest leaf number a 16-bit count can reach, means "to the
  // end": leaf numbers are wider here, and a long run must not stop silently.
  if (o.LeafEnd == 32767) o.LeafEnd = kNoLastLeaf;

  g.LeafBufferNeed = static_cast<long>(g.TextCols) * g.TextLines;
  if (o.SideSelect == 0 && o.Duplex) g.LeafBufferNeed *= g.Sides;
  const long free = kLeafStoreCapacity;
  if (o.Verbose) {
    double percent = std::floor(100.0 * static_cast<double>(g.LeafBufferNeed) / free);
    s.con.Write(std::to_string(static_cast<long>(percent)));
    s.con.Write(texts::kLeafBufferUsed);
    ClearToEnd(s);
    s.con.NewLine();
  }
  if (free < g.LeafBufferNeed) {
    SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
    s.con.WriteLine(texts::kInsufficientMemory);
    SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
  }

  if (s.options.FileDescs.empty()) FailAndExit(s, texts::kNoFileDescs);
}

}  // namespace vorlane
