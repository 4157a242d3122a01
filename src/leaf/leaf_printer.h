#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Second pass of isolate-leaves mode: reopens the device, prints and deletes
/// the leaf files, sends the reset bytes.
void PrintLeafFiles(RunState& s);

}  // namespace vorlane
