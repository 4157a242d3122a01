#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// Run start: opens OutFile on channel 3; in direct mode sends CR + InitBytes.
void OpenOutputDevice(RunState& s);
/// Leaf printing: reopens OutFile for writing and sends InitBytes + CR.
void ReopenOutputDevice(RunState& s);
/// Closes channel 3 and opens it on a new leaf file (created, emptied, never
/// through a symbolic link). CurrentOpenName is set to the name first.
void OpenLeafChannel(RunState& s, const std::string& leafFileName);
/// Returns when the next byte may be written (X-Off/X-On on a serial device).
void FlowControlWait(RunState& s);
/// Writes bytes unchanged to channel 3.
void WriteOutput(RunState& s, std::string_view bytes);
/// FlowControlWait, then closes channel 3.
void CloseOutput(RunState& s);

}  // namespace vorlane
