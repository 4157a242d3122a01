#pragma once
// Code pages by the numbers DOS and Windows users know (chcp 850, 65001):
// UTF-8 and the single-byte pages of the C library's iconv. The text logic
// asks this interface; only the implementation behind it calls iconv.
#include <array>
#include <string>
#include <vector>

namespace vorlane {

inline constexpr int kUtf8CodePage = 65001;
inline constexpr int kAsciiCodePage = 20127;  // US-ASCII: every character above 127 transliterated
inline constexpr int kDosCodePage = 437;
/// A byte that its code page leaves undefined.
inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

/// A character written in a code page.
struct Encoded {
  std::string bytes;   // "" when neither the page nor a transliteration has it
  bool exact = false;  // the page's own byte for the character
};

class CodePages {
 public:
  virtual ~CodePages() = default;
  /// True for 65001 and for every single-byte page of this system whose bytes
  /// 0 to 127 are ASCII and whose every byte stands for at most one character
  /// on its own (pages that compose accents across bytes are left out).
  virtual bool Has(int codePage) = 0;
  /// The character of each byte 128 to 255 of a single-byte page that Has
  /// knows, kNoCharacter where the page defines none.
  virtual std::array<char32_t, 128> UpperHalf(int codePage) = 0;
  /// c (above 127) in a single-byte page: its own byte, else its closest
  /// transliteration ("EUR" for the euro sign, '"' for curly quotes).
  virtual Encoded Encode(char32_t c, int codePage) = 0;
  /// True for a character that takes two columns on a terminal (East Asian
  /// wide and fullwidth forms).
  virtual bool IsWide(char32_t c) = 0;
};

/// The numbers this program may offer, ascending; Has decides which of them
/// this system really converts.
const std::vector<int>& CodePageNumbers();

/// The C library's iconv. Transliteration runs in locale objects of the
/// program's own (C.UTF-8, then C), so that the result never depends on the
/// user's locale and the process locale stays as it is. One per process.
CodePages& SystemCodePages();

}  // namespace vorlane
