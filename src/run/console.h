#pragma once
// Console conventions shared by every part: colours, clearing, the one exit
// path and the user abort.
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

void InstallAbortTraps(RunState& s);
void ConsoleSetup(RunState& s);
/// Switches to the monochrome scheme for the rest of the run.
void UseMonochrome(RunState& s);
void SetColor(RunState& s, int foreground, int background);
void ClearLine(RunState& s);
void ClearToEnd(RunState& s);
/// Ends the program: the temporary files removed (unless /ND), colour 7 on 0,
/// console flushed, status returned by RunProgram.
[[noreturn]] void ExitProgram(RunState& s, int status);
/// "User Abort!" and status 255.
[[noreturn]] void UserAbort(RunState& s);
/// Serves a pending Ctrl+C. Called at every step boundary and inside every loop and wait.
inline void PollAbort(RunState& s) {
  if (s.host.AbortRequested()) UserAbort(s);
}

}  // namespace vorlane
