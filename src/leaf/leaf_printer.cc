#include "leaf/leaf_printer.h"

namespace vorlane {

void PrintLeafFiles(RunState&) {}

}  // namespace vorlane
