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
/// After a parse pass: console rows go to standard error while the output
/// device named so far is the console's own standard output ("CON").
void FollowOutputDevice(RunState& s);
/// Ends the program: the temporary files removed (unless /ND), colour 7 on 0,
/// the last row ended with a line break, console flushed, status returned by
/// RunProgram.
[[noreturn]] void ExitProgram(RunState& s, int status);
/// "User Abort!" on the row below the progress, status 255; the process then
/// ends by the signal that asked for the abort.
[[noreturn]] void UserAbort(RunState& s);
/// Serves a pending Ctrl+C. Called at every step boundary and inside every loop and wait.
inline void PollAbort(RunState& s) {
  if (s.host.AbortRequested()) UserAbort(s);
}

}  // namespace vorlane
