#include "leaf/side_buffer.h"

namespace vorlane {

void StoreSegment(RunState&) {}
void Underline(RunState&) {}
void WriteSide(RunState&) {}

}  // namespace vorlane
