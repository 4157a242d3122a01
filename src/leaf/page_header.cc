// Page tops: the separator rows of a lower page and the header rows of the
// header formats.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "files/current_entry.h"
#include "host/file_system.h"
#include "run/texts.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

// "aa" sep "bb" sep "cc" and a blank, each field its last two digits. Built by
// hand: it runs for every page, where snprintf cost more than the whole row.
struct TwoDigits {
  char text[9];
  TwoDigits(int a, char sep, int b, int c) {
    int fields[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      int v = fields[i] % 100;
      if (v < 0) v = -v;
      text[3 * i] = static_cast<char>('0' + v / 10);
      text[3 * i + 1] = static_cast<char>('0' + v % 10);
      text[3 * i + 2] = i < 2 ? sep : ' ';
    }
  }
};

// Writes text over row from 0-based column at; the row never grows.
void Put(std::string& row, size_t at, std::string_view text) {
  if (at >= row.size()) return;
  std::memcpy(row.data() + at, text.data(), std::min(text.size(), row.size() - at));
}

void PutRight(std::string& row, std::string_view text) {
  if (text.size() >= row.size())
    Put(row, 0, text.substr(text.size() - row.size()));
  else
    Put(row, row.size() - text.size(), text);
}

// A centred text between the left and right fields, or when even the short
// form does not fit, the bare short form from column 1, padded with blanks
// to cover columns so that no tail of the field there is left beside it.
void PutMiddle(std::string& row, size_t room, std::string_view full, std::string_view brief,
               size_t cover = 0) {
  std::string_view text = full;
  if (full.size() >= room) {
    text = brief;
    if (brief.size() + 2 >= room) {
      Put(row, 0, brief);
      if (brief.size() < cover) Put(row, brief.size(), std::string(cover - brief.size(), ' '));
      return;
    }
  }
  const size_t width = text.size() + 2;  // with a blank on either side
  const size_t cols = row.size();
  const size_t col = cols > width ? (cols - width) / 2 : 1;  // 1-based
  if (col < 1) return;
  Put(row, col - 1, " ");
  Put(row, col, text);
  Put(row, col + text.size(), " ");
}

size_t RightAlignedInto(char* out, size_t width, std::string_view text) {
  size_t pad = text.size() >= width ? 0 : width - text.size();
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, text.data(), text.size());
  return pad + text.size();
}

// Leaf, page and side numbers: written by hand, as to_chars cost more than
// the rest of the row.
std::string_view Decimal(char (&buffer)[24], long value) {
  char* end = buffer + sizeof buffer;
  char* p = end;
  unsigned long v = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) *--p = '-';
  return {p, static_cast<size_t>(end - p)};
}

}  // namespace

// A header or separator row. One that fits goes straight to its cell, as the
// line placement would store it; a longer one is cut like any line.
void PageEngine::PlaceHeaderRow(std::string_view row) {
  if (row.size() <= static_cast<size_t>(geometry_.PageCols)) {
    PollAbort();
    if (settings_.Verbose) hooks_.showPosition(page_);
    layout_.Segment.assign(row);
    StoreSegment();
    return;
  }
  layout_.headerLine = std::string(row);
  PlaceLine(layout_.headerLine);
}

void PageEngine::PlacePageTop() {
  // The line that started the page is placed after its page top and may be
  // in the middle of its cut: where the cut stands is kept. The segment is
  // swapped with a spare, so no buffer is lost.
  LineLayout& l = layout_;
  const long lineIndent = l.LineIndent;
  std::swap(l.Segment, l.savedSegment);
  const int underline = l.UnderlineState;

  const Settings& o = settings_;
  const size_t cols = static_cast<size_t>(geometry_.PageCols);
  std::string& row = l.headerRow;
  l.HeaderMode = 1;
  ++page_.PageNo;
  if (page_.PageDown > 1) {
    for (char c : o.ChrHor) {
      row.assign(cols, c);
      PlaceHeaderRow(row);
    }
  }

  if (o.HdrFmt >= 1) {
    LineLayout::HeaderClock& clock = l.headerClock;
    const ClockTime now = hooks_.now();
    if (!clock.made || !(clock.at == now)) {
      std::memcpy(clock.date, TwoDigits(now.year, '/', now.month, now.day).text, 9);
      std::memcpy(clock.time, TwoDigits(now.hour, ':', now.minute, now.second).text, 9);
      clock.at = now;
      clock.made = true;
    }
    const std::string_view date(clock.date, 9), time(clock.time, 9);
    const PageTitle& e = title_;
    if (o.HdrFmt == 1) {
      const std::string path = DisplayPath(e.EntryPath);
      row.assign(date);
      if (row.size() + path.size() > cols)
        row.append(EntryName(e.EntryPath));
      else
        row.append(path);
      PlaceHeaderRow(row);
      row.assign(time);
      row.append(row.size() + e.EntryStamp.size() > cols ? e.EntryDate : e.EntryStamp);
      PlaceHeaderRow(row);
    } else {
      const bool sides = o.SideSelect > 0 || o.Duplex;
      const char background = o.HdrFmt == 2 && !o.ChrHor.empty() ? o.ChrHor[0] : ' ';
      LineLayout::HeaderRow1& cached = l.headerRow1;
      if (cached.row.empty() || cached.date != date || cached.path != e.EntryPath ||
          cached.base != e.EntryBase || cached.ext != e.EntryExt || cached.cols != cols ||
          cached.background != background || cached.sides != sides) {
        std::string caption(texts::kLeafCaption);
        if (sides) caption += texts::kSideCaption;
        std::string row1(cols, background);
        Put(row1, 0, date);
        long room1 = static_cast<long>(cols) - 9 - static_cast<long>(caption.size()) - 2;
        PutMiddle(row1, room1 < 0 ? 0 : static_cast<size_t>(room1), DisplayPath(e.EntryPath),
                  EntryName(e.EntryPath), date.size());
        // After the name: a name from column 1 may be longer than the room,
        // and the captions must still mark the numbers below them.
        PutRight(row1, caption);
        cached = {std::string(date), e.EntryPath, e.EntryBase, e.EntryExt, std::move(row1),
                  cols, background, sides};
      }
      PlaceHeaderRow(cached.row);

      // Leaf number, the page number right-aligned in 5, all right-aligned
      // in 10; the side number after a blank. Each number ends under the
      // last letter of its caption word; one longer than that word keeps a
      // blank before it, so that the numbers never run together.
      char leafText[24], pageText[24], sideText[24], inner[64], numbers[96];
      std::string_view page = Decimal(pageText, page_.PageNo);
      std::string_view leaf = Decimal(leafText, page_.LeafNo);
      std::memcpy(inner, leaf.data(), leaf.size());
      size_t innerSize = leaf.size() + RightAlignedInto(inner + leaf.size(),
                                                        std::max<size_t>(5, page.size() + 1), page);
      size_t size =
          RightAlignedInto(numbers, std::max<size_t>(10, innerSize + 1), {inner, innerSize});
      if (sides) {
        std::string_view side = Decimal(sideText, page_.SideNo);
        numbers[size++] = ' ';
        std::memcpy(numbers + size, side.data(), side.size());
        size += side.size();
      }
      row.assign(cols, background);
      Put(row, 0, time);
      PutRight(row, {numbers, size});
      long room2 = static_cast<long>(cols) - 9 - static_cast<long>(size) - 2;
      PutMiddle(row, room2 < 0 ? 0 : static_cast<size_t>(room2), e.EntryStamp, e.EntryDate);
      PlaceHeaderRow(row);
      if (o.HdrFmt == 3) {
        row.assign(cols, ' ');
        PlaceHeaderRow(row);
      }
    }
  }
  l.HeaderMode = 0;

  l.LineIndent = lineIndent;
  std::swap(l.Segment, l.savedSegment);
  l.UnderlineState = underline;
}

}  // namespace vorlane
