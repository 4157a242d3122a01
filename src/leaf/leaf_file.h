#pragma once
#include <string>

#include "run/run_state.h"

namespace vorlane {

/// "VOR" + leaf number over five zeros + ".$$" + side digit.
std::string LeafFileName(long leaf, int side);
/// Records that the leaf files of a leaf are being written. Called whenever a
/// side of the leaf is opened as a leaf file, so that printing can tell a leaf
/// that wrote no row (no files, nothing to print) from a file that vanished.
void NoteLeafFileOpened(RunState& s, long leaf);
/// True when the first pass created the leaf files of this leaf.
bool LeafHasFiles(const RunState& s, long leaf);
/// End of run with IsolateLeaves and two sides: makes sure the back side of
/// the last leaf exists (a single form feed when it does not).
void CompleteLastBackSide(RunState& s);

}  // namespace vorlane
