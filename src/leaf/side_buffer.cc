#include "leaf/side_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "device/output_device.h"
#include "leaf/leaf_file.h"
#include "leaf/leaf_geometry.h"
#include "run/blanks.h"
#include "run/texts.h"
#include "text/page_builder.h"

namespace vorlane {
namespace {

bool RowHasText(RunState& s, int side, int row) {
  for (int col = 1; col <= s.sides.across; ++col)
    if (s.sides.Cell(side, row, col).find_first_not_of(' ') != std::string::npos) return true;
  return false;
}

void Emit(RunState& s, std::string_view bytes) {
  FlowControlWait(s);
  WriteOutput(s, bytes);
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

void StoreSegment(RunState& s) {
  LineLayout& l = s.layout;
  PagePosition& p = s.page;
  SideBuffer& b = s.sides;
  HandleFormFeeds(s);  // the text still waiting may need a new page first
  StripTrailingBlanks(l.Segment);
  const size_t visible = l.Segment.size();
  if (l.UnderlineState == 1 && !l.HeaderMode) Underline(s);
  int row;
  while (true) {
    ++p.PageRow;
    row = SideRow(s, p.PageRow);
    // Past the side buffer the row is lost, never written out of bounds.
    if (row > b.rows || p.PageAcross < 1 || p.PageAcross > b.across) return;
    b.RowsUsed[p.SideNo] = std::max(b.RowsUsed[p.SideNo], row);
    std::string& cell = b.Cell(p.SideNo, row, p.PageAcross);
    if (cell.empty()) break;
    std::string shown = cell;
    StripTrailingBlanks(shown);
    s.con.Write(std::string(texts::kOccupiedCellOpen) + std::to_string(p.SideNo) + "," +
                std::to_string(row) + "," + std::to_string(p.PageAcross) +
                std::string(texts::kOccupiedCellClose));
    s.con.WriteLine("<" + shown + ">");
  }
  const int select = s.settings.SideSelect;
  if ((select == 1 && p.SideNo != 1) || (select == 2 && p.SideNo != 2)) return;
  std::string& cell = b.Cell(p.SideNo, row, p.PageAcross);
  cell.swap(l.Segment);  // the segment is rebuilt for the next row anyway
  // A plain cell is kept at its visible length and padded when the row is
  // composed; an underlined one carries its padding, as its bytes outrun its
  // columns, and a blank one too, so that it still counts as occupied.
  size_t cols = static_cast<size_t>(s.geometry.PageCols);
  if (visible < cols && (cell.size() != visible || cell.empty())) cell.append(cols - visible, ' ');
}

void Underline(RunState& s) {
  std::string& segment = s.layout.Segment;
  size_t lead = segment.find_first_not_of(' ');
  size_t n = lead == std::string::npos ? 0 : segment.size() - lead;
  segment.append(n, '\b');
  segment.append(n, '_');
}

void WriteSide(RunState& s) {
  const Settings& o = s.settings;
  const Geometry& g = s.geometry;
  SideBuffer& b = s.sides;
  const int side = s.page.SideNo;
  const bool selected = s.page.LeafSelected;
  if (o.IsolateLeaves) {
    OpenLeafChannel(s, LeafFileName(s.page.LeafNo, side));
    b.LastLeaf = s.page.LeafNo;
    NoteLeafFileOpened(s, s.page.LeafNo);
  }
  int& used = b.RowsUsed[side];
  used = std::min(used, b.rows);
  while (used > 0 && !RowHasText(s, side, used)) {
    for (int col = 1; col <= b.across; ++col) b.Cell(side, used, col).clear();
    --used;
  }
  if (selected) {
    if (o.Duplex) {
      const std::string& bytes = side == 1 ? s.control.Side1Bytes : s.control.Side2Bytes;
      if (!bytes.empty()) Emit(s, bytes);
    }
    for (int i = 0; i < g.SideMargins[side].top; ++i) Emit(s, g.LineEnd);
  }
  // Vertical separators run down the whole usable depth of the side.
  const bool blankSeparator = o.ChrVer.size() == 1 && o.ChrVer[0] == ' ';
  if (!blankSeparator && o.WidthPages > 1 && used < g.TextLines)
    used = std::min(g.TextLines, b.rows);
  const bool serial = s.output.SerialDevice && !o.IsolateLeaves;
  const size_t cols = static_cast<size_t>(std::max(0, g.PageCols));
  const size_t margin = static_cast<size_t>(std::max(0, g.SideMargins[side].left));
  // Rows are composed into one reused buffer, written through a cursor so
  // that its bytes are never cleared or filled twice; off a serial line the
  // whole side goes out in one write.
  std::string& out = b.composed;
  const std::string& sep = o.ChrVer;
  const std::string& lineEnd = g.LineEnd;
  const size_t width = static_cast<size_t>(b.across);  // WidthPages, as laid out
  size_t pos = 0;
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
    if (serial) {
      for (size_t i = rowStart; i < pos; ++i) Emit(s, std::string_view(base + i, 1));
      pos = 0;
    }
  }
  const bool formFeed = selected && !(side == 1 && o.Duplex && o.SideSelect == 0);
  if (formFeed && !serial) {  // the side and its form feed in one write
    if (out.size() < pos + 1) out.resize(pos + 1);
    out[pos++] = '\f';
  }
  if (pos > 0) Emit(s, std::string_view(out.data(), pos));
  if (formFeed && serial) Emit(s, "\f");
  used = 0;
}

}  // namespace vorlane
