#include "leaf/page_header.h"

#include <string>
#include <utility>

#include "run/texts.h"
#include "text/page_builder.h"

namespace vorlane {
namespace {

// "aa" sep "bb" sep "cc" and a blank, each field its last two digits. Built by
// hand: it runs for every page, where snprintf cost more than the whole row.
std::string TwoDigits(int a, char sep, int b, int c) {
  std::string text(9, ' ');
  int fields[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    int v = fields[i] % 100;
    if (v < 0) v = -v;
    text[3 * i] = static_cast<char>('0' + v / 10);
    text[3 * i + 1] = static_cast<char>('0' + v % 10);
    if (i < 2) text[3 * i + 2] = sep;
  }
  return text;
}

std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Writes text over row from 1-based column col; the row never grows.
void Overwrite(std::string& row, size_t col, const std::string& text) {
  if (col < 1 || col > row.size()) return;
  size_t at = col - 1;
  row.replace(at, std::min(text.size(), row.size() - at), text, 0,
              std::min(text.size(), row.size() - at));
}

void OverwriteRight(std::string& row, const std::string& text) {
  if (text.size() >= row.size())
    Overwrite(row, 1, text.substr(text.size() - row.size()));
  else
    Overwrite(row, row.size() - text.size() + 1, text);
}

// A centred text between the left and right fields, or when even the short
// form does not fit, the bare short form from column 1.
void OverwriteMiddle(std::string& row, size_t room, const std::string& full,
                     const std::string& brief) {
  std::string text;
  if (full.size() < room) {
    text = " " + full + " ";
  } else {
    text = " " + brief + " ";
    if (text.size() >= room) {
      Overwrite(row, 1, brief);
      return;
    }
  }
  size_t cols = row.size();
  Overwrite(row, cols > text.size() ? (cols - text.size()) / 2 : 1, text);
}

void PlaceRow(RunState& s, std::string row) {
  s.window.CurLine = std::move(row);
  PlaceLine(s);
}

}  // namespace

void PlacePageTop(RunState& s) {
  // The line that started the page is placed after its page top: keep it,
  // with where its cut stands.
  LineText line = std::move(s.window.CurLine);
  const long lineIndent = s.layout.LineIndent;
  std::string segment = std::move(s.layout.Segment);
  const int underline = s.layout.UnderlineState;

  const Settings& o = s.settings;
  const size_t cols = static_cast<size_t>(s.geometry.PageCols);
  s.layout.HeaderMode = 1;
  ++s.page.PageNo;
  if (s.page.PageDown > 1)
    for (char c : o.ChrHor) PlaceRow(s, std::string(cols, c));

  if (o.HdrFmt >= 1) {
    ClockTime now = s.host.Now();
    const std::string date = TwoDigits(now.year, '/', now.month, now.day);
    const std::string time = TwoDigits(now.hour, ':', now.minute, now.second);
    const CurrentEntry& e = s.entry;
    if (o.HdrFmt == 1) {
      const std::string path = DisplayPath(e.EntryPath);
      const std::string name = e.EntryBase + "." + e.EntryExt;
      std::string row1 = date + path;
      if (row1.size() > cols) row1 = date + name;
      std::string row2 = time + e.EntryStamp;
      if (row2.size() > cols) row2 = time + e.EntryDate;
      PlaceRow(s, std::move(row1));
      PlaceRow(s, std::move(row2));
    } else {
      const bool sides = o.SideSelect > 0 || o.Duplex;
      const char background = o.HdrFmt == 2 && !o.ChrHor.empty() ? o.ChrHor[0] : ' ';
      std::string caption(texts::kLeafCaption);
      if (sides) caption += texts::kSideCaption;
      LineLayout::HeaderRow1& cached = s.layout.headerRow1;
      if (cached.row.empty() || cached.date != date || cached.path != e.EntryPath ||
          cached.base != e.EntryBase || cached.ext != e.EntryExt || cached.cols != cols ||
          cached.background != background || cached.sides != sides) {
        std::string row1(cols, background);
        Overwrite(row1, 1, date);
        OverwriteRight(row1, caption);
        long room1 = static_cast<long>(cols) - 9 - static_cast<long>(caption.size()) - 2;
        OverwriteMiddle(row1, room1 < 0 ? 0 : static_cast<size_t>(room1), DisplayPath(e.EntryPath),
                        e.EntryBase + "." + e.EntryExt);
        cached = {date, e.EntryPath, e.EntryBase, e.EntryExt, std::move(row1), cols, background, sides};
      }
      std::string row1 = cached.row;

      std::string numbers = RightAligned(
          std::to_string(s.page.LeafNo) + RightAligned(std::to_string(s.page.PageNo), 5), 10);
      if (sides) numbers += " " + std::to_string(s.page.SideNo);
      std::string row2(cols, background);
      Overwrite(row2, 1, time);
      OverwriteRight(row2, numbers);
      long room2 = static_cast<long>(cols) - 9 - static_cast<long>(numbers.size()) - 2;
      OverwriteMiddle(row2, room2 < 0 ? 0 : static_cast<size_t>(room2), e.EntryStamp, e.EntryDate);

      PlaceRow(s, std::move(row1));
      PlaceRow(s, std::move(row2));
      if (o.HdrFmt == 3) PlaceRow(s, std::string(cols, ' '));
    }
  }
  s.layout.HeaderMode = 0;

  s.window.CurLine = std::move(line);
  s.layout.LineIndent = lineIndent;
  s.layout.Segment = std::move(segment);
  s.layout.UnderlineState = underline;
}

}  // namespace vorlane
