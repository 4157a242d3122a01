#pragma once
// What the bytes of a DOS or Windows code page stand for, as the system's
// iconv knows it.
#include <array>
#include <string>

namespace vorlane {

/// table[b] for every byte b of the code page named as iconv names it
/// ("CP437"); bytes below 128 stand for themselves, a byte iconv cannot
/// convert for 0. False when iconv does not know the code page.
bool CodePageCharacters(const std::string& iconvName, std::array<char32_t, 256>* table);

}  // namespace vorlane
