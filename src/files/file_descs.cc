#include "files/file_descs.h"

namespace vorlane {

void ExpandFileDescs(RunState&) {}

}  // namespace vorlane
