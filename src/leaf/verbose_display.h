#pragma once
#include "run/run_state.h"

namespace vorlane {

/// With Verbose, when a text file is opened: its directory (when new) and
/// the start of its row (name and extension). Called by OpenTextFile.
void ShowFileRow(RunState& s);
/// Leaf, side, page and row fields on the file's console row: the page
/// engine's position display.
void ShowPosition(RunState& s, const PagePosition& p);
/// Ends the text file in the engine and closes channel 2; statistics with
/// Verbose.
void EndTextFile(RunState& s);

}  // namespace vorlane
