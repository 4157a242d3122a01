#pragma once
// The information screen's view of this machine: where each port prints,
// the shell of /SHELL and where the manual is, looked up when shown.
#include <string>
#include <vector>

#include "run/run_state.h"

namespace vorlane {

/// Rows "  LPT1:  <target>  <state>" for LPT1..LPT3, COM1, COM2, then the
/// shell and the manual; each at most 79 columns.
std::vector<std::string> MachineRows(RunState& s);

/// The manual page installed or shipped beside the program at programPath
/// (<prefix>/share/man/man1 for <prefix>/bin, doc/ of the source tree for a
/// build directory in it); "" when there is none.
std::string ManualBeside(const std::string& programPath);

}  // namespace vorlane
