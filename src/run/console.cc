#include "run/console.h"

#include <algorithm>
#include <string>

#include "device/device_target.h"
#include "run/texts.h"

namespace vorlane {

void InstallAbortTraps(RunState&) {
  // The host arms SIGINT, SIGTERM and SIGHUP before the run state exists;
  // every Ctrl+C, whatever the lock keys, arrives as SIGINT.
}

void ConsoleSetup(RunState& s) {
  s.colors = ColorScheme{};
  if (s.con.Monochrome()) UseMonochrome(s);
  SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
}

void UseMonochrome(RunState& s) {
  s.colors.ColorNormal = 7;
  s.colors.ColorHigh = 15;
  s.colors.ColorAlert = 31;
  s.colors.monochrome = true;
}

void SetColor(RunState& s, int foreground, int background) { s.con.SetColor(foreground, background); }

void ClearLine(RunState& s) {
  s.con.MoveToColumn(1);
  s.con.EraseToEnd(79);
  s.con.MoveToColumn(1);
}

void ClearToEnd(RunState& s) { s.con.EraseToEnd(std::max(0, 80 - s.con.Column())); }

void FollowOutputDevice(RunState& s) {
  s.host.ConsoleToStandardError(IsConsoleOpenText(s.settings.OutFile));
}

void ExitProgram(RunState& s, int status) {
  // Every end, orderly or not, takes the run's temporary files along; first,
  // as it needs no memory.
  if (!s.settings.NoDelete) s.temporaries.RemoveAll();
  s.con.SetColor(7, 0);
  // The shell's prompt gets a row of its own.
  if (!s.con.RowIsBlank()) s.con.NewLine();
  s.con.Finish();
  throw ProgramEnd{status, s.run.AbortSignal};
}

void UserAbort(RunState& s) {
  // The row in progress stays as it stood; the message goes below it.
  if (!s.con.RowIsBlank()) s.con.NewLine();
  s.con.WriteLine(texts::kUserAbort);
  s.run.AbortSignal = s.host.AbortSignal();
  ExitProgram(s, 255);
}

}  // namespace vorlane
