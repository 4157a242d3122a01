#pragma once
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

void ResetToDefaults(RunState& s);
/// Parses Tokens in order into Settings and FileDescs; ends the run on an invalid option.
void ParseTokens(RunState& s);

}  // namespace vorlane
