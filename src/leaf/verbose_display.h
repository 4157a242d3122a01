#pragma once
#include "run/run_state.h"

namespace vorlane {

/// With Verbose, when a text file is opened: its directory (when new) and
/// the start of its row (name and extension). Called by OpenTextFile.
void ShowFileRow(RunState& s);
/// Leaf, side, page and row fields on the file's console row.
void ShowPosition(RunState& s);
/// Closes the text file; statistics with Verbose; next leaf with IsolateFiles.
void EndTextFile(RunState& s);

}  // namespace vorlane
