#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// Fills the current entry from one list-file record; false for a record
/// without a file name.
bool ParseListEntry(RunState& s, std::string_view record);

}  // namespace vorlane
