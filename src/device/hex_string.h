#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// Hexadecimal text → bytes; an odd digit count writes its message and gives "".
std::string DecodeHexString(RunState& s, std::string_view text);

}  // namespace vorlane
