#pragma once
// Fixed sizes of the run, shared by the options and the page engine.

namespace vorlane {

constexpr int kMaxLines = 210;      // rows of a side
constexpr int kMaxColumns = 400;    // columns of a side
constexpr int kRecordLength = 512;  // [bytes] per text-file record

}  // namespace vorlane
