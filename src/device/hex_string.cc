/*
 * Turns hexadecimal text into bytes in two passes: the first folds case and collects the digits,
 * the second joins them in pairs. An odd digit count is reported in the alert colour and gives the
 * same empty result as text without digits.
 */
#include "device/hex_string.h"

#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DecodeHexString(RunState& s, std::string_view text) {
  // Everything that is not a hex digit (after folding a-z) is a separator.
  std::string digits;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (DigitValue(c) >= 0) digits += c;
  }
  // Counted after the separators are gone, so "1B,4" has three digits and is refused whole.
  if (digits.size() % 2 != 0) {
    SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
    s.con.Write(texts::kHexStringOpen);
    s.con.Write(digits);
    s.con.WriteLine(texts::kHexStringClose);
    SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
    return {};
  }
  std::string bytes;
  bytes.reserve(digits.size() / 2);
  for (size_t i = 0; i < digits.size(); i += 2) {
    bytes += static_cast<char>(DigitValue(digits[i]) * 16 + DigitValue(digits[i + 1]));
  }
  return bytes;
}

}  // namespace vorlane
