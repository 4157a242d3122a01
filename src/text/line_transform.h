#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// Tabs, trailing CRs and the line-number prefix of a new NextLine.
void PrepareNextLine(RunState& s);
/// Character filter, blank runs, blank lines and the underline state of CurLine.
void TransformLine(RunState& s);

/// True when the text holds nothing but blanks.
bool IsBlank(std::string_view text);
bool IsBlank(const LineText& line);
/// "001 ", "042 ", "1234 ", "100000 ": the number, one blank, zero-padded to 4.
std::string LineNumberPrefix(long lineNum);

}  // namespace vorlane
