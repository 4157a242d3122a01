#pragma once
#include "run/run_state.h"

namespace vorlane {

constexpr int kInfoScreen = 1;
constexpr int kHelpScreen = 2;

void BuildScreens(RunState& s);
void ShowScreen(RunState& s, int screen);

}  // namespace vorlane
