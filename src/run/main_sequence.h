#pragma once
#include "host/host.h"
#include "run/run_state.h"

namespace vorlane {

/// Runs one invocation from console set-up to the exit status (0 or 255).
/// After a user abort the host ends the process by the abort's signal.
int RunProgram(Host& host);

/// One cycle per list-file record on channel 1 until the list ends or the
/// current leaf passes LeafEnd.
void FirstPass(RunState& s);

/// The phases in order; ends through ExitProgram or returns after a normal run.
void MainSequence(RunState& s);

}  // namespace vorlane
