// The side buffer: page rows stored in their cells, and the composing of a
// finished side into the bytes that the side sink takes.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "run/blanks.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

bool RowHasText(SideBuffer& b, int side, int row) {
  for (int col = 1; col <= b.across; ++col)
    if (b.Cell(side, row, col).find_first_not_of(' ') != std::string::npos) return true;
  return false;
}

// Margins, separators and line ends are a few bytes on every row: copied
// inline by overlapping fixed-size moves instead of a library call each.
template <typename Word>
void MoveOverlapping(char* to, const char* from, size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

void CopyBytes(char* to, const char* from, size_t n) {
  if (n > 16)
    std::memcpy(to, from, n);
  else if (n >= 8)
    MoveOverlapping<uint64_t>(to, from, n);
  else if (n >= 4)
    MoveOverlapping<uint32_t>(to, from, n);
  else if (n >= 2)
    MoveOverlapping<uint16_t>(to, from, n);
  else if (n == 1)
    *to = *from;
}

void FillBlanks(char* to, size_t n) {
  static constexpr char kBlanks[17] = "                ";
  if (n > 16)
    std::memset(to, ' ', n);
  else
    CopyBytes(to, kBlanks, n);
}

}  // namespace

void PageEngine::StoreSegment() {
  // Bound once: the engine's references would be read again after every
  // write into a string.
  const Settings& o = settings_;
  const Geometry& g = geometry_;
  LineLayout& l = layout_;
  PagePosition& p = page_;
  SideBuffer& b = sides_;
  HandleFormFeeds();  // the text still waiting may need a new page first
  StripTrailingBlanks(l.Segment);
  const size_t visible = l.Segment.size();
  if (l.UnderlineState == 1 && !l.HeaderMode) Underline();
  int row;
  while (true) {
    ++p.PageRow;
    row = SideRow(p.PageRow);
    // Past the side buffer the row is lost, never written out of bounds.
    if (row > b.rows || p.PageAcross < 1 || p.PageAcross > b.across) return;
    b.RowsUsed[p.SideNo] = std::max(b.RowsUsed[p.SideNo], row);
    std::string& cell = b.Cell(p.SideNo, row, p.PageAcross);
    if (cell.empty()) break;
    sink_.OccupiedCell(p.SideNo, row, p.PageAcross, TrimTrailingBlanks(cell));
  }
  const int select = o.SideSelect;
  if ((select == 1 && p.SideNo != 1) || (select == 2 && p.SideNo != 2)) return;
  std::string& cell = b.Cell(p.SideNo, row, p.PageAcross);
  cell.swap(l.Segment);  // the segment is rebuilt for the next row anyway
  // A plain cell is kept at its visible length and padded when the row is
  // composed; an underlined one carries its padding, as its bytes outrun its
  // columns, and a blank one too, so that it still counts as occupied.
  size_t cols = static_cast<size_t>(g.PageCols);
  if (visible < cols && (cell.size() != visible || cell.empty())) cell.append(cols - visible, ' ');
}

void PageEngine::Underline() {
  std::string& segment = layout_.Segment;
  size_t lead = segment.find_first_not_of(' ');
  size_t n = lead == std::string::npos ? 0 : segment.size() - lead;
  segment.append(n, '\b');
  segment.append(n, '_');
}

void PageEngine::WriteSide() {
  const Settings& o = settings_;
  const Geometry& g = geometry_;
  SideBuffer& b = sides_;
  const int side = page_.SideNo;
  const bool selected = page_.LeafSelected;
  int& used = b.RowsUsed[side];
  used = std::min(used, b.rows);
  while (used > 0 && !RowHasText(b, side, used)) {
    for (int col = 1; col <= b.across; ++col) b.Cell(side, used, col).clear();
    --used;
  }
  // The side is composed whole into one reused buffer, written through a
  // cursor so that its bytes are never cleared or filled twice.
  std::string& out = b.composed;
  size_t pos = 0;
  if (selected) {
    const std::string* control = nullptr;
    if (o.Duplex) control = side == 1 ? &control_.Side1Bytes : &control_.Side2Bytes;
    const std::string& lineEnd = g.LineEnd;
    const size_t top = static_cast<size_t>(std::max(0, g.SideMargins[side].top));
    const size_t need = (control ? control->size() : 0) + top * lineEnd.size();
    if (out.size() < need) out.resize(need);
    if (control) {
      std::memcpy(out.data(), control->data(), control->size());
      pos = control->size();
    }
    for (size_t i = 0; i < top; ++i) {
      std::memcpy(out.data() + pos, lineEnd.data(), lineEnd.size());
      pos += lineEnd.size();
    }
  }
  // Vertical separators run down the whole usable depth of the side.
  const bool blankSeparator = o.ChrVer.size() == 1 && o.ChrVer[0] == ' ';
  if (!blankSeparator && o.WidthPages > 1 && used < g.TextLines)
    used = std::min(g.TextLines, b.rows);
  const size_t cols = static_cast<size_t>(std::max(0, g.PageCols));
  const size_t margin = static_cast<size_t>(std::max(0, g.SideMargins[side].left));
  const std::string& sep = o.ChrVer;
  const std::string& lineEnd = g.LineEnd;
  const size_t width = static_cast<size_t>(b.across);  // WidthPages, as laid out
  for (int row = 1; row <= used; ++row) {
    std::string* const cells = &b.Cell(side, row, 1);  // a row's columns lie side by side
    if (!selected) {
      for (size_t col = 0; col < width; ++col) cells[col].clear();
      continue;
    }
    size_t need = margin + lineEnd.size() + (width > 0 ? (width - 1) * sep.size() : 0);
    for (size_t col = 0; col < width; ++col) need += std::max(cols, cells[col].size());
    if (out.size() < pos + need) out.resize(std::max(pos + need, 2 * out.size()));
    char* const base = out.data();
    const size_t rowStart = pos;
    FillBlanks(base + pos, margin);
    pos += margin;
    for (size_t col = 0; col < width; ++col) {
      if (col > 0) {
        CopyBytes(base + pos, sep.data(), sep.size());
        pos += sep.size();
      }
      std::string& cell = cells[col];
      std::memcpy(base + pos, cell.data(), cell.size());
      pos += cell.size();
      // The last cell's padding would be stripped again at once.
      if (col + 1 < width && cell.size() < cols) {
        FillBlanks(base + pos, cols - cell.size());
        pos += cols - cell.size();
      }
      cell.clear();
    }
    while (pos > rowStart + margin && base[pos - 1] == ' ') --pos;
    CopyBytes(base + pos, lineEnd.data(), lineEnd.size());
    pos += lineEnd.size();
  }
  // The front of a duplex leaf runs on into its back, which begins with its
  // own control string.
  if (selected && !(side == 1 && o.Duplex && o.SideSelect == 0)) {
    if (out.size() < pos + 1) out.resize(pos + 1);
    out[pos++] = '\f';
  }
  sink_.Side(page_.LeafNo, side, selected, std::string_view(out.data(), pos));
  used = 0;
}

}  // namespace vorlane
