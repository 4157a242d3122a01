#pragma once
#include <string>
#include <vector>

#include "run/run_state.h"

namespace vorlane {

constexpr int kInfoScreen = 1;
constexpr int kHelpScreen = 2;

/// "VORLANE <version> - Print Text-file Utility", row 1 of both screens.
std::string TitleLine();
/// Fills both screen tables with their texts and the current scheme's colours.
void BuildScreens(RunState& s);
/// Fills the information screen after its title: the fixed rows with the
/// rows about this machine among them.
void BuildInfoScreen(RunState& s, const std::vector<std::string>& machineRows);
/// Prints rows 1 to 25 of a screen; empty rows print nothing. The
/// information screen gets this machine's rows first.
void ShowScreen(RunState& s, int screen);

}  // namespace vorlane
