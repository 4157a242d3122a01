#pragma once
#include <string>

#include "run/run_state.h"

namespace vorlane {

/// "VOR" + leaf number over five zeros + ".$$" + side digit.
std::string LeafFileName(long leaf, int side);
/// End of run with IsolateLeaves and two sides: makes sure the back side of
/// the last leaf exists (a single form feed when it does not).
void CompleteLastBackSide(RunState& s);

}  // namespace vorlane
