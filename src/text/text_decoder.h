#pragma once
// Text in its own code page in, bytes of the run's character table out: the
// bytes the reader cuts into lines and the engine lays out, one per column.
//
// ASCII stays as it is, control bytes included, so line feeds, form feeds,
// carriage returns and tabs keep their bytes and their meaning. Every other
// character becomes what the table writes for it. What cannot be printed
// becomes one '?': an ill-formed UTF-8 sequence (the rest of the line is
// kept), a byte the input page leaves undefined, a C1 control character
// (U+0080 to U+009F, which some printer pages would obey). A UTF-8
// byte-order mark at the very start is dropped.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "options/settings.h"
#include "text/character_table.h"

namespace vorlane {

class TextDecoder {
 public:
  /// codePage: 65001 or a single-byte page that table.Pages() has. One
  /// decoder per text: it drops a byte-order mark only at the start.
  TextDecoder(int codePage, CharacterTable& table);

  /// Appends the converted bytes of the next block of the text to out. A
  /// sequence cut by the end of the block is finished by the next one.
  /// Returns the number of bytes appended.
  size_t Decode(std::string_view block, std::string& out);
  /// The end of the text: a sequence left unfinished becomes one '?'.
  size_t Finish(std::string& out);

  /// Sequences and bytes that became '?' because they cannot be printed.
  long Replaced() const { return replaced_; }

 private:
  struct Out {
    char32_t c = 0;
    CharacterTable::Mapped mapped;  // length 0 until the byte is first met
    bool replaced = false;          // undefined in the input page, or a C1 control
  };
  void DecodeUtf8(const unsigned char*& p, const unsigned char* end, std::string& out, char*& d);
  void DecodeSingleByte(const unsigned char*& p, const unsigned char* end, std::string& out,
                        char*& d);
  // Writes one character above 127, with inputLeft bytes still to come.
  void PutCharacter(char32_t c, size_t inputLeft, std::string& out, char*& d);
  void PutReplacement(char*& d);

  CharacterTable& table_;
  const bool utf8_;
  std::array<Out, 128> upper_;  // single-byte input: bytes 128 to 255
  // UTF-8 input: the one byte the table gives each two-byte character
  // (U+0080 to U+07FF, by lead and continuation byte), -1 until known.
  std::array<int16_t, 30 * 64> twoByte_;
  bool atStart_ = true;          // nothing of the text written yet
  unsigned char carry_[4] = {};  // a UTF-8 sequence cut by the end of a block
  size_t carryLength_ = 0;       // [bytes]
  long replaced_ = 0;
};

/// Text that comes from this system rather than from a file's contents (a
/// file name for a page header, option text such as /CV): UTF-8 when it is
/// well-formed UTF-8, as names on this system usually are, else
/// fallbackCodePage; written in the bytes of table, as the text is.
std::string ConvertHostText(std::string_view bytes, int fallbackCodePage, CharacterTable& table);

/// How a run converts its text, from /CP, /PC and the PDF output.
struct TextCodes {
  bool convert = false;             // false: bytes stay as today, no table
  int input = 0;                    // the text's code page; 0: per file (CodePageDetector)
  int printer = 0;                  // the table: a printer code page; 0: the run's own (PDF)
  int nameFallback = kDosCodePage;  // for ConvertHostText
};
TextCodes TextCodesFor(const Settings& settings, bool pdf);

}  // namespace vorlane
