#include "files/input_files.h"

namespace vorlane {

bool ExpandInputFiles(RunState&) { return false; }

}  // namespace vorlane
