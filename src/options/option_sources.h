#pragma once
#include <string>
#include <vector>

#include "run/run_state.h"

namespace vorlane {

/// The command tail as DOS would see it: arguments joined by single blanks in
/// the case typed; "/" inside existing paths become "\"; --help and --version
/// become "/?" and "/I".
std::string CommandTailFromArgs(const std::vector<std::string>& args);

/// Early dispatch, environment options and the parse passes until the
/// settings are final (or the program ends with a screen or an error).
void CollectOptions(RunState& s);

/// One parse pass over OptionLine: fold, trim, separate, split, reset, parse.
void ParsePass(RunState& s);

}  // namespace vorlane
