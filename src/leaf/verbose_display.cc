#include "leaf/verbose_display.h"

#include <algorithm>
#include <string>

#include "host/file_system.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

constexpr int kPositionColumn = 14;  // [column] where the position fields start
constexpr int kNameWidth = 12;       // [columns] of an 8.3 name with its dot

// Number and caption right-aligned in a field of width columns; a longer text
// widens the field and keeps one blank before it, so that it does not run
// into the field before.
std::string Field(long number, std::string_view caption, size_t width) {
  std::string text = std::to_string(number);
  text += caption;
  if (text.size() < width)
    text.insert(0, width - text.size(), ' ');
  else if (text.size() > width)
    text.insert(0, 1, ' ');
  return text;
}

// The columns Field makes of number and caption, counted without making it.
size_t FieldWidth(long number, size_t captionLength, size_t width) {
  size_t n = captionLength + (number < 0 ? 2 : 1);
  for (unsigned long v = number < 0 ? 0UL - static_cast<unsigned long>(number)
                                    : static_cast<unsigned long>(number);
       v >= 10; v /= 10)
    ++n;
  if (n < width) return width;
  return n > width ? n + 1 : n;
}

constexpr size_t kLeafWidth = 9, kSideWidth = 7, kPageWidth = 9, kRowWidth = 9;  // [columns]
constexpr int kRowsPerAsk = 32;  // [position updates] between asking the console to draw

constexpr size_t kFitWidth = kLeafWidth + kSideWidth + kPageWidth + kRowWidth;  // [columns]

size_t PositionWidth(const PagePosition& p) {
  return FieldWidth(p.LeafNo, texts::kFieldLeaf.size(), kLeafWidth) +
         FieldWidth(p.SideNo, texts::kFieldSide.size(), kSideWidth) +
         FieldWidth(p.PageNo, texts::kFieldPage.size(), kPageWidth) +
         FieldWidth(p.PageRow, texts::kFieldLine.size(), kRowWidth);
}

// The position fields follow the name; a name longer than 8.3 keeps its last
// characters and pushes them one blank to the right.
int PositionColumn(const RunState& s) {
  int nameLength = static_cast<int>(EntryName(s.entry.EntryPath).size());
  return std::max(kPositionColumn, nameLength + 2);
}

}  // namespace

void PositionFields::Draw(Console& console) {
  console.MoveToColumn(column);
  std::string text = Field(leaf, texts::kFieldLeaf, kLeafWidth);
  text += Field(side, texts::kFieldSide, kSideWidth);
  text += Field(page, texts::kFieldPage, kPageWidth);
  text += Field(row, texts::kFieldLine, kRowWidth);
  console.Write(text);
}

void ShowFileRow(RunState& s) {
  if (!s.settings.Verbose) return;
  // Standard input has no directory to show.
  if (s.entry.EntryDir != s.run.LastDirShown && !s.entry.EntryDir.empty()) {
    s.run.LastDirShown = s.entry.EntryDir;
    s.con.Write(DisplayPath(s.entry.EntryDir));
    ClearToEnd(s);
    s.con.NewLine();
  }
  s.con.MoveToColumn(1);
  s.positionFields.column = PositionColumn(s);
  std::string name(EntryName(s.entry.EntryPath));
  int pad = kNameWidth - static_cast<int>(s.entry.EntryBase.size());
  if (pad > 0) name.append(static_cast<size_t>(pad), ' ');
  s.con.Write(name);
}

namespace {

// Held back by the console and drawn when due: a text held back is lost to
// the next, which covers it whole, unless the next is narrower. The wider
// text's tail would have stayed on the row, so it is drawn first. Out of
// line, so that the few instructions of the usual row stay alone.
[[gnu::noinline]] void HoldPosition(RunState& s, const PagePosition& p) {
  PositionFields& f = s.positionFields;
  const size_t width = PositionWidth(p);
  if (f.column < 1) f.column = PositionColumn(s);
  if (width < f.width) s.con.Settle();
  f.leaf = p.LeafNo;
  f.side = p.SideNo;
  f.page = p.PageNo;
  f.row = p.PageRow;
  f.width = width;
  const int after = f.column + static_cast<int>(width);
  s.run.StatColumn = std::max(s.run.StatColumn, after);
  s.con.Hold(f, after);
  f.untilAsked = kRowsPerAsk;
  if (s.con.InPlaceUpdateDue()) s.con.Settle();
}

}  // namespace

void ShowPosition(RunState& s, const PagePosition& p) {
  // Nearly every row: numbers of up to 4 digits, which fit their fields, on
  // the row whose update is held already, with as many columns as before.
  // Only the numbers change then, until the terminal is asked again (asking
  // for every row would cost more than the about 20 updates a second it
  // draws; rows come far faster than that).
  PositionFields& f = s.positionFields;
  if (static_cast<unsigned long>(p.LeafNo) <= 9999 &&
      static_cast<unsigned long>(p.PageNo) <= 9999 && static_cast<unsigned>(p.SideNo) <= 99 &&
      static_cast<unsigned>(p.PageRow) <= 9999 && f.width == kFitWidth && f.untilAsked > 1 &&
      s.con.Holds(f)) {
    f.leaf = p.LeafNo;
    f.side = p.SideNo;
    f.page = p.PageNo;
    f.row = p.PageRow;
    --f.untilAsked;
    return;
  }
  HoldPosition(s, p);
}

void EndTextFile(RunState& s) {
  s.engine.EndTextFile();
  s.textFile.Close();
  const ReaderCounters& c = s.engine.counters();
  if (s.settings.Verbose) {
    long average = c.PlainLineCount / c.FormFeedCount;
    // A file that placed no row has no position fields: the statistics follow the name.
    if (s.run.StatColumn >= 1) s.con.MoveToColumn(s.run.StatColumn);
    std::string text = Field(average, texts::kFieldAverage, 9);
    text += Field(c.MaxLinesSinceFF, texts::kFieldMaximum, 9);
    s.con.Write(text);
    s.con.NewLine();
  }
}

}  // namespace vorlane
