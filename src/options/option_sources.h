#pragma once
#include <string>
#include <vector>

#include "run/run_state.h"

namespace vorlane {

/// Early dispatch, environment options and the parse passes until the
/// settings are final (or the program ends with a screen or an error).
void CollectOptions(RunState& s);

/// One parse pass over OptionLine: fold, trim, separate, split, reset, parse.
void ParsePass(RunState& s);

/// The option text of the environment: a blank and the value of each entry
/// NAME=value whose name begins with "VOR", in order; not folded. With
/// origins, each such entry's name and the number of tokens it gives.
std::string GatherEnvOptions(const std::vector<std::string>& environment,
                             std::vector<EnvOrigin>* origins = nullptr);

/// The verbose echo's line with each path argument shown with the "/" it was
/// typed with (upper case, as the line is): the command tail turned them into
/// "\" so that they would not split into options. Other words stay as they are;
/// the blanks a name kept (kBlankInName) are shown as blanks.
std::string TypedSlashes(std::string_view line, const std::vector<std::string>& args);

/// The environment variable that token (0-based) of the current pass came
/// from, or nullptr when it came from the command line or an input file.
const std::string* EnvOriginOf(const OptionText& t, size_t token);

/// After an input-file expansion rebuilt OptionLine from the upper-cased
/// tokens: the same line with the tokens kept from the last pass (before,
/// beforeTyped) in their typed spelling. Falls back to OptionLine itself.
std::string RetypedOptionLine(const RunState& s, const std::vector<std::string>& before,
                              const std::vector<std::string>& beforeTyped);

}  // namespace vorlane
