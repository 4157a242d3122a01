#include "leaf/leaf_geometry.h"

namespace vorlane {

void AllocateSideBuffer(RunState&) {}
void NewPage(RunState&) {}
int PageCapacity(const RunState&) { return 0; }
int SideRow(const RunState&, int r) { return r; }
void WriteLeaf(RunState&) {}
void EndOfFileLeafJump(RunState&) {}

}  // namespace vorlane
