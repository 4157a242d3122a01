#pragma once
// An output that is also an input: opening it for output would empty a file
// still to be read, or one of the run's own temporary files.
#include "run/run_state.h"

namespace vorlane {

/// Ends the run with "*** Output File is also an Input File! <OutFile> ***"
/// when OutFile is an existing regular file that is one of the run's
/// temporary files or, with selectedToo, one of the text files the list file
/// names. Nothing has been opened for output yet.
void RefuseOutputThatIsAnInput(RunState& s, bool selectedToo);

}  // namespace vorlane
