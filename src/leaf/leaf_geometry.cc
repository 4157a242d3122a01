// Leaf geometry: where every logical page goes, and which sides of a
// finished leaf are written.
#include <algorithm>

#include "run/limits.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

long PagesPerLeaf(const Settings& o, const Geometry& g) {
  return static_cast<long>(o.WidthPages) * g.Sides * o.DepthPages;
}

int SeparatorRows(const Settings& o) { return static_cast<int>(o.ChrHor.size()); }

}  // namespace

void PageEngine::AllocateSideBuffer() {
  const Settings& o = settings_;
  const Geometry& g = geometry_;
  // A side holds D pages and the separator rows above the lower ones; with
  // the floor of 10 rows per page that can exceed the usual 210 rows.
  long rows = static_cast<long>(o.DepthPages) * g.PageLines +
              static_cast<long>(o.DepthPages - 1) * SeparatorRows(o);
  rows = std::max<long>({rows, g.SideRows, kMaxLines, g.TextLines});
  sides_.rows = static_cast<int>(rows);
  // Pages are placed in columns 1..WidthPages only.
  sides_.across = std::clamp(o.WidthPages, 1, 9);
  sides_.cells.assign(2 * static_cast<size_t>(rows) * sides_.across, std::string());
}

void PageEngine::NewPage() {
  const Settings& o = settings_;
  PagePosition& p = page_;
  const long w = o.WidthPages, d = o.DepthPages;
  const long perLeaf = PagesPerLeaf(o, geometry_);
  ++p.PageSeq;
  p.PageInLeaf = (p.PageSeq - 1) % perLeaf + 1;
  if (p.PageInLeaf == 1) WriteLeaf();
  p.LeafNo = (p.PageSeq - 1) / perLeaf + 1;
  p.LeafSelected = o.LeafBegin <= p.LeafNo && p.LeafNo <= o.LeafEnd;
  if (geometry_.Sides == 1)
    p.SideNo = 1;
  else if (o.Book)
    p.SideNo = p.PageSeq % 2 == 1 ? 1 : 2;
  else
    p.SideNo = static_cast<int>((p.PageInLeaf - 1) / (w * d) + 1);

  if (!o.Book) {
    long q = p.PageInLeaf - (p.SideNo - 1) * w * d;
    if (!o.RowMajorOrder) {
      p.PageAcross = static_cast<int>((q - 1) / d + 1);
      p.PageDown = static_cast<int>((q - 1) % d + 1);
    } else {
      p.PageDown = static_cast<int>((q - 1) / w + 1);
      p.PageAcross = static_cast<int>((q - 1) % w + 1);
    }
  } else {
    long a;
    if (!o.RowMajorOrder) {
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

void PageEngine::WriteLeaf() {
  if (sides_.RowsUsed[1] < 1 && sides_.RowsUsed[2] < 1) return;
  const Settings& o = settings_;
  int first = 1, last = 1;
  if (o.SideSelect == 1) {
    first = last = 1;
  } else if (o.SideSelect == 2) {
    first = last = 2;
  } else if (o.Duplex) {
    last = 2;
  }
  for (int side = first; side <= last; ++side) {
    page_.SideNo = side;
    WriteSide();
  }
}

void PageEngine::EndOfFileLeafJump() {
  if (settings_.IsolateFiles) page_.PageSeq = page_.LeafNo * PagesPerLeaf(settings_, geometry_);
}

}  // namespace vorlane
