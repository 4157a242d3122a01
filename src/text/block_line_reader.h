#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Opens EntryPath on channel 2, resets the line window and per-file values,
/// shows the file row with Verbose.
void OpenTextFile(RunState& s);
/// Advances the line window by one line.
void ReadNextLine(RunState& s);
/// Closes channel 2.
void CloseTextFile(RunState& s);

}  // namespace vorlane
