#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Lists each description's directory into its capture file, matches the
/// entries and writes one list-file record per match. The list file stays
/// open on channel 2 (s.lists.listWriter).
void ExpandFileDescs(RunState& s);

}  // namespace vorlane
