#pragma once
#include <algorithm>

#include "leaf/leaf_geometry.h"
#include "run/run_state.h"

namespace vorlane {

/// True when HandleFormFeeds would leave everything as it is: a page top
/// being placed, or a plain line whose rows, at least one and each PageCols
/// columns (an estimate: the cut can need more), are left on the open page.
/// Compared as columns, so that no row of any line pays for a division.
inline bool LineFitsOpenPage(const RunState& s) {
  if (s.layout.HeaderMode) return true;
  const LineText& line = s.window.CurLine;
  if (line.formFeed || s.page.noPageOpen) return false;
  const long long cols = std::max(1, s.geometry.PageCols);
  const long long room = PageCapacity(s) - s.page.PageRow;
  return room >= 1 && static_cast<long long>(line.size()) <= room * cols;
}

/// The part of HandleFormFeeds past the fit check: a form-feed line, or a
/// line that does not fit the open page.
void BreakPageForLine(RunState& s);

/// Form-feed lines and the page-fit check; may start a new page. The check
/// is made inline: it runs before every line and every page row.
inline void HandleFormFeeds(RunState& s) {
  if (!LineFitsOpenPage(s)) BreakPageForLine(s);
}
/// Places CurLine: cut into page rows, each stored by StoreSegment.
void PlaceLine(RunState& s);

}  // namespace vorlane
