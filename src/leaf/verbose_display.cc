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
// is written whole and widens the field.
std::string Field(long number, std::string_view caption, size_t width) {
  std::string text = std::to_string(number);
  text += caption;
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The position fields follow the name; a name longer than 8.3 keeps its last
// characters and pushes them one blank to the right.
int PositionColumn(const RunState& s) {
  int nameLength = static_cast<int>(s.entry.EntryBase.size() + 1 + s.entry.EntryExt.size());
  return std::max(kPositionColumn, nameLength + 2);
}

}  // namespace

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
  std::string name = s.entry.EntryBase;
  if (!s.entry.standardInput) name += "." + s.entry.EntryExt;
  int pad = kNameWidth - static_cast<int>(s.entry.EntryBase.size());
  if (pad > 0) name.append(static_cast<size_t>(pad), ' ');
  s.con.Write(name);
}

void ShowPosition(RunState& s, const PagePosition& p) {
  s.con.MoveToColumn(PositionColumn(s));
  std::string text = Field(p.LeafNo, texts::kFieldLeaf, 9);
  text += Field(p.SideNo, texts::kFieldSide, 7);
  text += Field(p.PageNo, texts::kFieldPage, 9);
  text += Field(p.PageRow, texts::kFieldLine, 9);
  s.con.Write(text);
  s.run.StatColumn = std::max(s.run.StatColumn, s.con.Column());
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
