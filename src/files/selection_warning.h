#pragma once
// Rows that tell of a description or a file the selection leaves out while
// the rest is printed.
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// One row "*** " open name "> ***" in the alert colour with the bell, on a
/// row of its own; counted, so that the run ends with status 255. The console
/// shows a control byte of the name as its stand-in (a tab as ^I), so it can
/// neither break the row nor reach the terminal.
void WarnLeftOut(RunState& s, std::string_view open, std::string_view name);

}  // namespace vorlane
