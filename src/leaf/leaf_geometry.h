#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Sizes the side buffer once validation has fixed the geometry.
void AllocateSideBuffer(RunState& s);
/// Starts the next logical page; writes the finished leaf first.
void NewPage(RunState& s);
/// Rows the current page can hold (a lower page also holds its separator rows).
inline int PageCapacity(const RunState& s) {
  int rows = s.geometry.PageLines;
  if (s.page.PageDown >= 2) rows += static_cast<int>(s.settings.ChrHor.size());
  return rows;
}
/// Side row of row r of the current page.
inline int SideRow(const RunState& s, int r) {
  const int down = s.page.PageDown;
  int row = (down - 1) * s.geometry.PageLines + r;
  if (down > 2) row += (down - 2) * static_cast<int>(s.settings.ChrHor.size());
  return row;
}
/// Writes the chosen sides of the leaf in the side buffer.
void WriteLeaf(RunState& s);
/// With IsolateFiles: moves PageSeq to the last page of the current leaf.
void EndOfFileLeafJump(RunState& s);

}  // namespace vorlane
