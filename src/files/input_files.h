#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Replaces "/IFxx" tokens by the lines of the file (or replies typed for
/// CON); true when anything was replaced and OptionLine was rebuilt.
bool ExpandInputFiles(RunState& s);

}  // namespace vorlane
