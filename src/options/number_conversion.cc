/*
 * Reads the number at the start of a text and rounds it to a 16-bit integer. ReadNumber takes
 * blanks and sign, then hands the rest to ReadRadix after an & or to ReadDecimal otherwise.
 * ConvertNumber rounds and checks the result. A text without a number is no failure but gives 0;
 * the refusal in ConvertNumber concerns the size of the value alone.
 */
#include "options/number_conversion.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace vorlane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A run of digits in base 8 or 16; a very long run simply becomes infinite.
double ReadRadix(std::string_view text, size_t i, int base) {
  double value = 0;
  for (; i < text.size(); ++i) {
    int d = HexDigit(text[i]);
    // The base check ends an octal run at an 8 or 9: &18 reads as 1.
    if (d < 0 || d >= base) break;
    value = value * base + d;
  }
  return value;
}

double ReadDecimal(std::string_view text, size_t i) {
  // Copy just the number, in the form strtod reads, so that nothing after it
  // (another E, a letter) can change the result.
  std::string number;
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    number += text[i];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      number += text[i];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  // strtod does not know D, so either letter is passed on as e. The exponent is added just when a
  // digit follows it, so 1E+ reads as 1.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'D' || text[i] == 'e' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) exponent += text[j];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // Takes either sign. Blanks after it are not skipped, so " - 4" reads as 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value;
  if (i < text.size() && text[i] == '&') {
    ++i;
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
      value = ReadRadix(text, i + 1, 16);
    } else {
      if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) ++i;
      value = ReadRadix(text, i, 8);
    }
  } else {
    value = ReadDecimal(text, i);
  }
  return negative ? -value : value;
}

bool ConvertNumber(std::string_view text, int* value) {
  double x = ReadNumber(text);
  if (!(x > -40000.0 && x < 40000.0)) return false;  // also infinities
  double r = std::floor(x);
  double fraction = x - r;
  // floor leaves a fraction of 0 or more for negative numbers too. -2.5 gives -3 and 0.5, and as
  // -3 is odd r becomes -2; 2.5 gives the even 2 and stays there.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1;
  // Checked after rounding, which can cross the limit either way: 32767.5 becomes 32768 and is
  // refused, -32768.5 becomes -32768 and fits. On refusal value keeps what it held.
  if (r < -32768.0 || r > 32767.0) return false;
  *value = static_cast<int>(r);
  return true;
}

}  // namespace vorlane
