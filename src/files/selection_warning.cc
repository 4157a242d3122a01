#include "files/selection_warning.h"

#include "run/console.h"
#include "run/texts.h"

namespace vorlane {

void WarnLeftOut(RunState& s, std::string_view open, std::string_view name) {
  ClearLine(s);  // the verbose listing command may stand on the row
  SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
  s.con.Write(open);
  s.con.Write(name);
  s.con.Write(texts::kFrameClose);
  s.con.Write("\a");
  SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
  s.con.NewLine();
  ++s.run.Warnings;
}

}  // namespace vorlane
