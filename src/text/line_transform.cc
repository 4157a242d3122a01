#include "text/line_transform.h"

namespace vorlane {

void PrepareNextLine(RunState&) {}
void TransformLine(RunState&) {}

}  // namespace vorlane
