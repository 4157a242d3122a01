#include "run/console.h"

#include <string>

#include "run/texts.h"

namespace vorlane {

void InstallAbortTraps(RunState&) {
  // The host arms SIGINT and SIGTERM before the run state exists; every
  // Ctrl+C, whatever the lock keys, arrives as SIGINT.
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
  s.con.Write(std::string(79, ' '));
  s.con.MoveToColumn(1);
}

void ClearToEnd(RunState& s) {
  int n = 80 - s.con.Column();
  if (n > 0) s.con.Write(std::string(static_cast<size_t>(n), ' '));
}

void ExitProgram(RunState& s, int status) {
  // Every end, orderly or not, takes the run's temporary files along; first,
  // as it needs no memory.
  if (!s.settings.NoDelete) s.temporaries.RemoveAll();
  s.con.SetColor(7, 0);
  s.con.Finish();
  throw ProgramEnd{status};
}

void UserAbort(RunState& s) {
  ClearLine(s);
  s.con.Write(texts::kUserAbort);
  ExitProgram(s, 255);
}

}  // namespace vorlane
