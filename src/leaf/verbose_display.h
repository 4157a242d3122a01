#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Leaf, side, page and row fields on the file's console row.
void ShowPosition(RunState& s);
/// Closes the text file; statistics with Verbose; next leaf with IsolateFiles.
void EndTextFile(RunState& s);

}  // namespace vorlane
