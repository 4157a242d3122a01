/*
 * Leaves the run state, OutFile included, exactly as the caller passed it.
 */
#include "device/output_spec.h"

namespace vorlane {

void NormaliseOutFile(RunState&) {}

}  // namespace vorlane
