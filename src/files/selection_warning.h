#pragma once
// Rows that tell of a description or a file the selection leaves out while
// the rest is printed.
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// One row "*** " open name "> ***" in the alert colour with the bell, on a
/// row of its own; counted, so that the run ends with status 255.
void WarnLeftOut(RunState& s, std::string_view open, std::string_view name);

/// A name or path as a row shows it: control bytes become "?", so a line
/// feed cannot break the row nor an escape byte reach the terminal.
std::string VisibleName(std::string_view name);

}  // namespace vorlane
