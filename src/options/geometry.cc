#include "options/geometry.h"

#include <utility>

#include "run/limits.h"

namespace vorlane {
namespace {

long FloorDiv(long a, long b) {
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

void Correct(int& value, int low, int high, int replacement) {
  if (value < low || value > high) value = replacement;
}

}  // namespace

DerivedGeometry DeriveGeometry(const Settings& settings) {
  DerivedGeometry d{settings, Geometry{}, GeometryFault::kNone, 0};
  Settings& o = d.settings;
  Geometry& g = d.geometry;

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

  // Columns. The checks use WidthPages as parsed, before its correction.
  g.TextCols = o.WidthCols - g.SideMargins[1].left - g.SideMargins[1].right;
  o.WidthCols = g.TextCols;
  if (27L * o.WidthPages > g.TextCols) {
    d.fault = GeometryFault::kColumnsInvalid;
    return d;
  }
  if (g.TextCols > kMaxColumns) {
    d.fault = GeometryFault::kTooManyColumns;
    return d;
  }
  Correct(o.WidthPages, 1, 9, 1);
  long across = o.WidthPages;
  long pageCols = FloorDiv(g.TextCols - (across - 1) * static_cast<long>(o.ChrVer.size()), across);
  g.PageCols = static_cast<int>(pageCols < 27 ? 27 : pageCols);

  // Lines, likewise.
  g.TextLines = o.DepthLines - g.SideMargins[1].top - g.SideMargins[1].bottom;
  o.DepthLines = g.TextLines;
  if (20L * o.DepthPages > g.TextLines) {
    d.fault = GeometryFault::kLinesInvalid;
    return d;
  }
  if (g.TextLines > kMaxLines) {
    d.fault = GeometryFault::kTooManyLines;
    return d;
  }
  Correct(o.DepthPages, 1, 9, 1);
  long down = o.DepthPages;
  long gapRows = static_cast<long>(o.ChrHor.size());
  long pageLines = FloorDiv(g.TextLines - (down - 1) * gapRows, down);
  g.PageLines = static_cast<int>(pageLines < 10 ? 10 : pageLines);
  // Only the floor of 10 can make a side deeper than TextLines; the side
  // buffer is sized for it, within a bound its row numbers can hold.
  d.sideRows = down * g.PageLines + (down - 1) * gapRows;
  if (d.sideRows > kMaxSideRows) {
    d.fault = GeometryFault::kSideTooDeep;
    return d;
  }
  g.SideRows = static_cast<int>(d.sideRows);

  if (o.ReverseLeafOrder) o.IsolateLeaves = 1;
  g.Sides = (o.SideSelect != 0 || o.Duplex) ? 2 : 1;
  if (o.Book && g.Sides == 1) {
    d.fault = GeometryFault::kBookOneSided;
    return d;
  }
  if (o.LeafBegin < 1) o.LeafBegin = 1;
  if (o.LeafEnd < o.LeafBegin) o.LeafEnd = o.LeafBegin;
  // 32767, the largest leaf number a 16-bit count can reach, means "to the
  // end": leaf numbers are wider here, and a long run must not stop silently.
  if (o.LeafEnd == 32767) o.LeafEnd = kNoLastLeaf;

  g.LeafBufferNeed = static_cast<long>(g.TextCols) * g.TextLines;
  if (o.SideSelect == 0 && o.Duplex) g.LeafBufferNeed *= g.Sides;
  return d;
}

}  // namespace vorlane
