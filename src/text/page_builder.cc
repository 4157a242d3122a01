#include "text/page_builder.h"

#include <algorithm>

#include "leaf/leaf_geometry.h"
#include "leaf/page_header.h"
#include "leaf/side_buffer.h"
#include "leaf/verbose_display.h"
#include "run/console.h"
#include "text/line_transform.h"

namespace vorlane {

void BreakPageForLine(RunState& s) {
  // A page top stays on the page it begins (LineFitsOpenPage holds for its
  // rows): neither a form feed in its text nor its depth may start a new
  // page, whose page top would do the same again and again. Rows past the
  // page go on below it.
  if (s.window.CurLine.formFeed) {
    s.run.SkipLine = 1;
    if (s.settings.JoinPages) return;
    if (s.settings.TwoBlankForms && s.page.PageRow < 1) return;
    s.page.PageRow = 999;
    s.page.noPageOpen = true;
  }
  if (LineFitsOpenPage(s)) return;
  NewPage(s);
  PlacePageTop(s);
}

void PlaceLine(RunState& s) {
  LineWindow& w = s.window;
  LineLayout& l = s.layout;
  LineText& line = w.CurLine;
  const size_t cols = static_cast<size_t>(std::max(1, s.geometry.PageCols));
  if (s.settings.Blank2Underline && !l.HeaderMode && !IsBlank(line) && IsBlank(w.NextLine))
    l.UnderlineState = -1;
  size_t text = line.bytes.find_first_not_of(' ', line.start);
  size_t lead = line.indent + (text == std::string::npos ? line.bytes.size() : text) - line.start;
  l.LineIndent = static_cast<long>(lead);
  if (s.settings.AddLineNums && !l.HeaderMode) {
    line.Flatten();
    line.bytes.insert(0, w.CurLineNumPrefix);
    w.curPrefixLength = w.CurLineNumPrefix.size();
    l.LineIndent += static_cast<long>(w.CurLineNumPrefix.size());
  }
  // Continuation pieces get the line's indentation, but never a whole page
  // of it: every row must carry text for the cut to make progress.
  const size_t pieceIndent = std::min(static_cast<size_t>(l.LineIndent), cols - 1);
  while (true) {
    if (s.settings.Verbose) ShowPosition(s);
    if (line.size() <= cols) {
      if (l.UnderlineState == -1 && !l.HeaderMode) l.UnderlineState = 1;
      l.Segment.assign(line.indent, ' ');  // in place: no new string per row
      l.Segment.append(line.bytes, line.start);
      StoreSegment(s);
      return;
    }
    // Cut at the last blank at or before column PageCols + 1, but not in the
    // first third of the page nor inside the indentation; else cut hard.
    size_t p = cols + 1;
    while (true) {
      if (3 * p <= cols || static_cast<size_t>(l.LineIndent) >= p) {
        p = cols;
        break;
      }
      if (line[p - 1] == ' ') break;
      --p;
    }
    size_t virtualBlanks = std::min(p, line.indent);
    l.Segment.assign(virtualBlanks, ' ');
    l.Segment.append(line.bytes, line.start, p - virtualBlanks);
    size_t next = p >= line.indent ? line.start + (p - line.indent) : line.start;
    while (next < line.bytes.size() && line.bytes[next] == ' ') ++next;
    line.start = next;
    line.indent = pieceIndent;
    size_t rest = line.bytes.size() - next;
    if (line.indent + rest < cols) line.indent = cols - rest;  // last piece ends at the right edge
    StoreSegment(s);
    // One line can fill a great many pages. (Its first row follows the poll
    // made for every line.)
    PollAbort(s);
  }
}

}  // namespace vorlane
