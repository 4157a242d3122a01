#include "text/utf8.h"

namespace vorlane {

Utf8Step ReadUtf8(const unsigned char* p, size_t n) {
  Utf8Step s;
  const unsigned b0 = p[0];
  if (b0 < 0x80) {
    s.c = b0;
    s.length = 1;
    s.ok = true;
    return s;
  }
  size_t more = 0;                // continuation bytes the lead byte asks for
  unsigned lo = 0x80, hi = 0xBF;  // the range allowed for the first of them
  char32_t c = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    more = 1;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    more = 2;
    c = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // shorter forms would be overlong
    if (b0 == 0xED) hi = 0x9F;  // above are the surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    more = 3;
    c = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // above is past U+10FFFF
  } else {
    s.length = 1;  // a continuation byte, C0, C1 or F5 to FF: never a lead
    return s;
  }
  for (size_t i = 1; i <= more; ++i) {
    if (i >= n) {
      s.length = i;
      s.incomplete = true;
      return s;
    }
    const unsigned b = p[i];
    if (b < lo || b > hi) {
      s.length = i;
      return s;
    }
    lo = 0x80;
    hi = 0xBF;
    c = (c << 6) | (b & 0x3F);
  }
  s.c = c;
  s.length = more + 1;
  s.ok = true;
  return s;
}

}  // namespace vorlane
