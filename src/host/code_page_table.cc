/*
 * Builds a byte-to-character table by converting each upper byte alone through one iconv
 * descriptor; an unknown name still leaves the ASCII half filled.
 */
#include "host/code_page_table.h"

#include <iconv.h>

namespace vorlane {

bool CodePageCharacters(const std::string& iconvName, std::array<char32_t, 256>* table) {
  table->fill(0);
  for (unsigned b = 0; b < 128; ++b) (*table)[b] = b;
  iconv_t cd = iconv_open("UTF-32LE", iconvName.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (unsigned b = 128; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    // Back to the initial state, so no earlier byte affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) continue;
    // Under 4 bytes is no whole UTF-32 character: the entry stays 0.
    if (sizeof out - outLeft < 4) continue;
    (*table)[b] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
  }
  iconv_close(cd);
  return true;
}

}  // namespace vorlane
