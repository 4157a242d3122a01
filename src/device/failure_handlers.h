#pragma once
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// "*** Error on Device Open! <CurrentOpenName> ***", the error report, status
/// 255. A detail (the output device's target and the reason) follows on a
/// row of its own.
[[noreturn]] void OpenFailed(RunState& s, int errorNumber, std::string_view detail = {});
/// The device error line (DeviceErrorCode, DeviceErrorName), then as OpenFailed.
[[noreturn]] void SerialOpenFailed(RunState& s, int errorNumber, std::string_view detail = {});
/// "*** Error on Device Output! <OutFile> ***" (or the leaf file being
/// written), the error report, status 255. (Serial line time-outs are
/// retried by WriteOutput and never get here.)
[[noreturn]] void OutputFailed(RunState& s, int errorNumber);
/// "*** Output File is also an Input File! <OutFile> ***", status 255.
[[noreturn]] void OutputIsAnInput(RunState& s);
/// "*** File-<name> NOT Found! ***" and the bell, status 255.
[[noreturn]] void FileNotFound(RunState& s, std::string_view name);
/// Deleting a temporary file that may not exist: the failure is ignored.
inline void IgnoreError(int) {}

}  // namespace vorlane
