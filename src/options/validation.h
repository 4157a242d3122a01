#pragma once
#include "run/run_state.h"

namespace vorlane {

/// Characters the side store can hold: two sides of the largest side (210
/// rows of 400 columns). The leaf-buffer estimate compares the need with it;
/// the store is empty when validation runs, so this is also what is free.
constexpr long kLeafStoreCapacity = 2L * 210 * 400;

/// Decodes control strings, checks and corrects settings, derives the geometry.
void ValidateSettings(RunState& s);

}  // namespace vorlane
