#include "options/option_parser.h"

namespace vorlane {

void ResetToDefaults(RunState& s) { s.settings = Settings{}; }
void ParseTokens(RunState&) {}

}  // namespace vorlane
