#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Sizes the side buffer once validation has fixed the geometry.
void AllocateSideBuffer(RunState& s);
/// Starts the next logical page; writes the finished leaf first.
void NewPage(RunState& s);
/// Rows the current page can hold.
int PageCapacity(const RunState& s);
/// Side row of row r of the current page.
int SideRow(const RunState& s, int r);
/// Writes the chosen sides of the leaf in the side buffer.
void WriteLeaf(RunState& s);
/// With IsolateFiles: moves PageSeq to the last page of the current leaf.
void EndOfFileLeafJump(RunState& s);

}  // namespace vorlane
