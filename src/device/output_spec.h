#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Recognises printer and serial port forms and rewrites OutFile into its open text.
void NormaliseOutFile(RunState& s);

}  // namespace vorlane
