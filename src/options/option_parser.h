#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

void ResetToDefaults(RunState& s);
/// Parses Tokens in order into Settings and FileDescs; ends the run on an invalid option.
void ParseTokens(RunState& s);

/// Tells, once, why /SHELL started no shell: after the last pass, or before
/// a screen or an invalid option ends the run.
void TellShellMessage(RunState& s);

/// Folds a to z to upper case; every other byte, also above 127, stays.
std::string FoldUpper(std::string_view text);

}  // namespace vorlane
