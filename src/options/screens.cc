#include "options/screens.h"

namespace vorlane {

void BuildScreens(RunState&) {}
void ShowScreen(RunState&, int) {}

}  // namespace vorlane
