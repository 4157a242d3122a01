#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Decodes control strings, checks and corrects settings, derives the geometry.
void ValidateSettings(RunState& s);

}  // namespace vorlane
