/*
 * Fills and prints the two 25-row text screens held in the run state. The tables store a colour
 * number for each row, so BuildScreens has to run before ShowScreen and again after the colour
 * scheme changes. Machine details are filled in only when ShowScreen is asked for the information
 * screen.
 */
#include "options/screens.h"

#include "options/machine_info.h"
#include "run/console.h"
#include "run/texts.h"
#include "version.h"

namespace vorlane {

std::string TitleLine() {
  return std::string(texts::kProgramName) + " " + VORLANE_VERSION + std::string(texts::kTitleTail);
}

void BuildInfoScreen(RunState& s, const std::vector<std::string>& machineRows) {
  ScreenTables& t = s.screens;
  const ColorScheme& c = s.colors;
  for (int row = 2; row <= 25; ++row) {
    t.text[kInfoScreen][row].clear();
    t.color[kInfoScreen][row] = c.ColorNormal;
  }
  int row = 2;
  auto put = [&](std::string_view text, bool high) {
    // Rows past 25 are dropped, so the number of machine rows decides how many notes still fit.
    if (row > 25) return;
    t.text[kInfoScreen][row] = text;
    t.color[kInfoScreen][row] = high ? c.ColorHigh : c.ColorNormal;
    ++row;
  };
  for (const texts::ScreenRow& r : texts::kInfoIntroRows) put(r.text, r.high);
  for (std::string_view text : texts::kInfoOptionRows) put(text, false);
  // ShowScreen skips empty rows, so a visible blank row needs one blank.
  put(" ", false);
  put(texts::kInfoMachineHeading.text, texts::kInfoMachineHeading.high);
  for (const std::string& text : machineRows) put(text, false);
  for (const texts::ScreenRow& r : texts::kInfoNoteRows) put(r.text, r.high);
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
  // Rows start below the title, which leaves room for 24 help rows at most.
  for (std::string_view text : texts::kHelpRows) t.text[kHelpScreen][row++] = text;
  BuildInfoScreen(s, {});
}

void ShowScreen(RunState& s, int screen) {
  // The machine is looked at only when someone asks to see it.
  if (screen == kInfoScreen) BuildInfoScreen(s, MachineRows(s));
  for (int row = 1; row <= 25; ++row) {
    SetColor(s, s.screens.color[screen][row], s.colors.ColorBack);
    const std::string& text = s.screens.text[screen][row];
    if (!text.empty()) s.con.WriteLine(text);
  }
  SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
}

}  // namespace vorlane
