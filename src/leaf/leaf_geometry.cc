#include "leaf/leaf_geometry.h"

#include <algorithm>

#include "leaf/side_buffer.h"

namespace vorlane {
namespace {

long PagesPerLeaf(const RunState& s) {
  return static_cast<long>(s.settings.WidthPages) * s.geometry.Sides * s.settings.DepthPages;
}

int SeparatorRows(const RunState& s) { return static_cast<int>(s.settings.ChrHor.size()); }

}  // namespace

void AllocateSideBuffer(RunState& s) {
  // A side holds D pages and the separator rows above the lower ones; with
  // the floor of 10 rows per page that can exceed the usual 210 rows.
  long rows = static_cast<long>(s.settings.DepthPages) * s.geometry.PageLines +
              static_cast<long>(s.settings.DepthPages - 1) * SeparatorRows(s);
  rows = std::max<long>({rows, s.geometry.SideRows, kMaxLines, s.geometry.TextLines});
  s.sides.rows = static_cast<int>(rows);
  // Pages are placed in columns 1..WidthPages only.
  s.sides.across = std::clamp(s.settings.WidthPages, 1, 9);
  s.sides.cells.assign(2 * static_cast<size_t>(rows) * s.sides.across, std::string());
}

void NewPage(RunState& s) {
  PagePosition& p = s.page;
  const long w = s.settings.WidthPages, d = s.settings.DepthPages;
  const long perLeaf = PagesPerLeaf(s);
  ++p.PageSeq;
  p.PageInLeaf = (p.PageSeq - 1) % perLeaf + 1;
  if (p.PageInLeaf == 1) WriteLeaf(s);
  p.LeafNo = (p.PageSeq - 1) / perLeaf + 1;
  p.LeafSelected = s.settings.LeafBegin <= p.LeafNo && p.LeafNo <= s.settings.LeafEnd;
  if (s.geometry.Sides == 1)
    p.SideNo = 1;
  else if (s.settings.Book)
    p.SideNo = p.PageSeq % 2 == 1 ? 1 : 2;
  else
    p.SideNo = static_cast<int>((p.PageInLeaf - 1) / (w * d) + 1);

  if (!s.settings.Book) {
    long q = p.PageInLeaf - (p.SideNo - 1) * w * d;
    if (!s.settings.RowMajorOrder) {
      p.PageAcross = static_cast<int>((q - 1) / d + 1);
      p.PageDown = static_cast<int>((q - 1) % d + 1);
    } else {
      p.PageDown = static_cast<int>((q - 1) / w + 1);
      p.PageAcross = static_cast<int>((q - 1) % w + 1);
    }
  } else {
    long a;
    if (!s.settings.RowMajorOrder) {
      long g = (p.PageInLeaf - 1) / (2 * d);
      p.PageDown = static_cast<int>((p.PageInLeaf - 2 * d * g + 1) / 2);
      a = g + 1;
    } else {
      long g = (p.PageInLeaf - 1) / (2 * w);
      p.PageDown = static_cast<int>(g + 1);
      a = (p.PageInLeaf - 2 * w * g + 1) / 2;
    }
    // The back is mirrored: turned over, each even page lies behind its odd page.
    p.PageAcross = static_cast<int>(p.SideNo == 1 ? a : w - a + 1);
  }
  p.PageRow = 0;
  p.noPageOpen = false;
}

void WriteLeaf(RunState& s) {
  if (s.sides.RowsUsed[1] < 1 && s.sides.RowsUsed[2] < 1) return;
  const Settings& o = s.settings;
  int first = 1, last = 1;
  if (o.SideSelect == 1) {
    first = last = 1;
  } else if (o.SideSelect == 2) {
    first = last = 2;
  } else if (o.Duplex) {
    last = 2;
  }
  for (int side = first; side <= last; ++side) {
    s.page.SideNo = side;
    WriteSide(s);
  }
}

void EndOfFileLeafJump(RunState& s) {
  if (s.settings.IsolateFiles) s.page.PageSeq = s.page.LeafNo * PagesPerLeaf(s);
}

}  // namespace vorlane
