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
/// Opens EntryPath on channel 2 (OpenFailed when it cannot be), shows its
/// file row with Verbose and starts the page engine on it.
void OpenTextFile(RunState& s);
/// The engine's line loop over the open text file, then its end. A read that
/// fails ends the run. False when the current leaf passed LeafEnd.
bool PrintTextFile(RunState& s);

/// The phases in order; ends through ExitProgram or returns after a normal run.
void MainSequence(RunState& s);

}  // namespace vorlane
