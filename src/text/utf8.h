#pragma once
// Reading UTF-8 one sequence at a time, as Unicode defines well-formed UTF-8
// (no overlong forms, no surrogates, nothing above U+10FFFF).
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vorlane {

struct Utf8Step {
  char32_t c = 0;           // the character, when ok
  size_t length = 0;        // [bytes] the character, or the ill-formed part (at least 1)
  bool ok = false;          // a whole well-formed character
  bool incomplete = false;  // the bytes end inside a sequence that is well-formed so far
};

/// The sequence at the start of p (n > 0 bytes). An ill-formed sequence is
/// its maximal ill-formed part: a valid lead byte with the continuation bytes
/// that still fit it, or one byte that cannot begin a character. So
/// E2 80 41 gives E2 80 (ill-formed) and then 'A', and C0 AF two ill-formed
/// bytes: one replacement each, as browsers and iconv-based tools count them.
Utf8Step ReadUtf8(const unsigned char* p, size_t n);

/// Index of the first byte above 127 in a word loaded from memory, given
/// the word's top bits (word & 0x8080808080808080, not 0).
inline size_t FirstHighByte(uint64_t high) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(std::countr_zero(high)) / 8;
  } else {
    return static_cast<size_t>(std::countl_zero(high)) / 8;
  }
}

}  // namespace vorlane
