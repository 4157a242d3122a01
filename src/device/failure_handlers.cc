#include "device/failure_handlers.h"

#include "run/console.h"

namespace vorlane {

void OpenFailed(RunState& s, int) { ExitProgram(s, 255); }
void SerialOpenFailed(RunState& s, int) { ExitProgram(s, 255); }
void OutputFailed(RunState& s, int) { ExitProgram(s, 255); }
void FileNotFound(RunState& s, std::string_view) { ExitProgram(s, 255); }

}  // namespace vorlane
