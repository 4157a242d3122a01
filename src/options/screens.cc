#include "options/screens.h"

#include "run/console.h"
#include "run/texts.h"
#include "version.h"

namespace vorlane {

std::string TitleLine() {
  return std::string(texts::kProgramName) + " " + VORLANE_VERSION + std::string(texts::kTitleTail);
}

void BuildScreens(RunState& s) {
  ScreenTables& t = s.screens;
  const ColorScheme& c = s.colors;
  for (int screen = 1; screen <= 2; ++screen) {
    for (int row = 1; row <= 25; ++row) {
      t.text[screen][row].clear();
      t.color[screen][row] = c.ColorNormal;
    }
    t.text[screen][1] = TitleLine();
  }
  int row = 2;
  for (std::string_view text : texts::kHelpRows) t.text[kHelpScreen][row++] = text;
  row = 2;
  for (const texts::ScreenRow& r : texts::kInfoRows) {
    if (row > 25) break;
    t.text[kInfoScreen][row] = r.text;
    t.color[kInfoScreen][row] = r.high ? c.ColorHigh : c.ColorNormal;
    ++row;
  }
}

void ShowScreen(RunState& s, int screen) {
  for (int row = 1; row <= 25; ++row) {
    SetColor(s, s.screens.color[screen][row], s.colors.ColorBack);
    const std::string& text = s.screens.text[screen][row];
    if (!text.empty()) s.con.WriteLine(text);
  }
  SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
}

}  // namespace vorlane
