#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

void ResetToDefaults(RunState& s);
/// Parses Tokens in order into Settings and FileDescs; ends the run on an invalid option.
void ParseTokens(RunState& s);

/// Folds a to z to upper case; every other byte, also above 127, stays.
std::string FoldUpper(std::string_view text);

}  // namespace vorlane
