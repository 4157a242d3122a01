#pragma once
// Fixed sizes of the run, shared by the driver, the options and the page engine.
#include <cstddef>

namespace vorlane {

constexpr int kMaxLines = 210;         // rows of a side
constexpr int kMaxColumns = 400;       // columns of a side
constexpr int kRecordLength = 512;     // [bytes] per text-file record
constexpr size_t kMaxTokens = 999;     // tokens of one parse pass
constexpr size_t kMaxFileDescs = 210;  // file descriptions

}  // namespace vorlane
