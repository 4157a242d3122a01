// The page builder: form feeds and the page-fit check, and the cutting of
// lines into page rows.
#include <algorithm>

#include "text/line_transform.h"
#include "text/page_engine.h"

namespace vorlane {

void PageEngine::BreakPageForLine() {
  // A page top stays on the page it begins (LineFitsOpenPage holds for its
  // rows): neither a form feed in its text nor its depth may start a new
  // page, whose page top would do the same again and again. Rows past the
  // page go on below it.
  if (window_.CurLine.formFeed) {
    window_.SkipLine = 1;
    if (settings_.JoinPages) return;
    if (settings_.TwoBlankForms && page_.PageRow < 1) return;
    page_.PageRow = 999;
    page_.noPageOpen = true;
  }
  if (LineFitsOpenPage() || LineRunsOnFromOpenPage()) return;
  NewPage();
  PlacePageTop();
  page_.TopRows = page_.PageRow;
}

bool PageEngine::LineRunsOnFromOpenPage() const {
  // A line (or the rest of one) that no page holds whole would start a new
  // page before every row, each row alone under a page top: it runs on from
  // where the open page stands instead. Once its rest fits a page, the
  // fit check above decides again.
  if (window_.CurLine.formFeed || page_.noPageOpen) return false;
  const long long cols = std::max(1, geometry_.PageCols);
  const long long textRows = PageCapacity() - page_.TopRows;  // on any page like this one
  const long long size = std::max<long long>(1, static_cast<long long>(window_.CurLine.size()));
  if (size <= textRows * cols) return false;
  return page_.PageRow < PageCapacity() || page_.PageRow == page_.TopRows;
}

void PageEngine::PlaceLine(LineText& line) {
  LineWindow& w = window_;
  LineLayout& l = layout_;
  const size_t cols = static_cast<size_t>(std::max(1, geometry_.PageCols));
  if (settings_.Blank2Underline && !l.HeaderMode && !IsBlank(line) && w.NextLineBlank())
    l.UnderlineState = -1;
  if (line.stream) {
    l.LineIndent = static_cast<long>(line.stream->Indent());
  } else {
    size_t text = line.bytes.find_first_not_of(' ', line.start);
    size_t lead = line.indent + (text == std::string::npos ? line.bytes.size() : text) - line.start;
    l.LineIndent = static_cast<long>(lead);
  }
  if (settings_.AddLineNums && !l.HeaderMode) {
    line.Flatten();
    line.bytes.insert(0, w.CurLineNumPrefix);
    w.curPrefixLength = w.CurLineNumPrefix.size();
    l.LineIndent += static_cast<long>(w.CurLineNumPrefix.size());
  }
  // Continuation pieces get the line's indentation, but at most two thirds
  // of the page, so that every row keeps a third for text: a deeper one
  // would chop the words into letters.
  const size_t pieceIndent = std::min(static_cast<size_t>(l.LineIndent), 2 * cols / 3);
  // [columns] blanks in front of the piece being cut, within which the cut is
  // hard: the line's own indentation, then that of its continuation pieces.
  size_t cutIndent = static_cast<size_t>(l.LineIndent);
  while (true) {
    if (settings_.Verbose) hooks_.showPosition(page_);
    line.Fill(cols + 1);  // a line in pieces: the next row's characters at hand
    if (line.size() <= cols) {
      if (l.UnderlineState == -1 && !l.HeaderMode) l.UnderlineState = 1;
      l.Segment.assign(line.indent, ' ');  // in place: no new string per row
      l.Segment.append(line.bytes, line.start);
      StoreSegment();
      return;
    }
    // Cut at the last blank at or before column PageCols + 1, but not in the
    // first third of the page nor inside the indentation; else cut hard.
    size_t p = cols + 1;
    while (true) {
      if (3 * p <= cols || cutIndent >= p) {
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
    line.start = line.SkipBlanks(next);
    line.indent = cutIndent = pieceIndent;
    size_t rest = line.Rest();
    if (line.indent + rest < cols) line.indent = cols - rest;  // last piece ends at the right edge
    StoreSegment();
    // One line can fill a great many pages. (Its first row follows the poll
    // made for every line.)
    PollAbort();
  }
}

}  // namespace vorlane
