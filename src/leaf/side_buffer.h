#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Stores Segment as the next row of the current page.
void StoreSegment(RunState& s);
/// Appends the underline (backspaces and underscores) to Segment.
void Underline(RunState& s);
/// Writes side SideNo of leaf LeafNo (or only empties it) and resets its rows used.
void WriteSide(RunState& s);

}  // namespace vorlane
