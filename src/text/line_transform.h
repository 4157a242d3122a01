#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Tabs, trailing CRs and the line-number prefix of a new NextLine.
void PrepareNextLine(RunState& s);
/// Character filter, blank runs, blank lines and the underline state of CurLine.
void TransformLine(RunState& s);

}  // namespace vorlane
