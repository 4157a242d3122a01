#include "device/hex_string.h"

namespace vorlane {

std::string DecodeHexString(RunState&, std::string_view) { return {}; }

}  // namespace vorlane
