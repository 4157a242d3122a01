#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Separator rows and header rows of the page just started.
void PlacePageTop(RunState& s);

}  // namespace vorlane
