#include "options/validation.h"

namespace vorlane {

void ValidateSettings(RunState&) {}

}  // namespace vorlane
