#include "leaf/verbose_display.h"

#include "text/block_line_reader.h"

namespace vorlane {

void ShowFileRow(RunState&) {}
void ShowPosition(RunState&) {}
void EndTextFile(RunState& s) { CloseTextFile(s); }

}  // namespace vorlane
