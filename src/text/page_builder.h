#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Form-feed lines and the page-fit check; may start a new page.
void HandleFormFeeds(RunState& s);
/// Places CurLine: cut into page rows, each stored by StoreSegment.
void PlaceLine(RunState& s);

}  // namespace vorlane
