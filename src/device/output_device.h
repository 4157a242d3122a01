#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// Run start: opens OutFile on channel 3; in direct mode sends CR + InitBytes.
/// An OutFile that is a selected text file or a temporary file is refused
/// before it is opened.
void OpenOutputDevice(RunState& s);
/// Leaf printing: reopens OutFile for writing and sends InitBytes + CR; an
/// OutFile that is one of the leaf files is refused before it is opened.
void ReopenOutputDevice(RunState& s);
/// Closes channel 3 and opens it on a new leaf file, one of the run's
/// temporary files. CurrentOpenName is set to the name first.
void OpenLeafChannel(RunState& s, const std::string& leafFileName);
/// Returns when the next byte may be written (X-Off/X-On on a serial device).
void FlowControlWait(RunState& s);
/// Writes bytes unchanged to channel 3.
void WriteOutput(RunState& s, std::string_view bytes);
/// FlowControlWait, then closes channel 3.
void CloseOutput(RunState& s);

}  // namespace vorlane
