#pragma once
#include <string>
#include <string_view>

#include "options/settings.h"
#include "text/line_window.h"

namespace vorlane {

/// Tabs, trailing CRs and the line-number prefix of a new NextLine. (The
/// current line's step, TransformLine, is the page engine's.)
void PrepareNextLine(LineWindow& w, const Settings& settings);

/// True when every byte is printable text: 32..126, and with eightBit (text
/// converted to the run's table) every byte above 127 too.
bool AllPrintable(std::string_view line, bool eightBit);

/// True when the text holds nothing but blanks.
bool IsBlank(std::string_view text);
bool IsBlank(const LineText& line);
/// "001 ", "042 ", "1234 ", "100000 ": the number, one blank, zero-padded to 4.
std::string LineNumberPrefix(long lineNum);

}  // namespace vorlane
