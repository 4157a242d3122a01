#pragma once
// Numbers in option values, read the way the option language writes them.
#include <string_view>

namespace vorlane {

/// The real value at the start of text: leading blanks, an optional sign, then
/// decimal digits with an optional point and E or D exponent, or &H and hex
/// digits, or &O (or & alone) and octal digits. Reading stops at the first
/// character that cannot continue the number; no number at all gives 0.
double ReadNumber(std::string_view text);

/// ReadNumber rounded to the nearest integer, halfway cases to the even one.
/// False when the rounded value does not fit a 16-bit signed integer.
bool ConvertNumber(std::string_view text, int* value);

}  // namespace vorlane
