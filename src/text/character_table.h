#pragma once
// What each byte of the text the engine lays out stands for. The engine stays
// one byte per column; this table says which character a byte above 127 is.
// Bytes below 128 are always ASCII.
//
// For a printer the table is the printer's code page: a character the page
// lacks becomes its closest ASCII transliteration, else '?'. For the PDF
// output it is the run's own table: each distinct character above 127 gets
// the next free byte from 128 up, the first time it is met, and keeps it for
// the run; past the 128 bytes, and for East Asian wide characters (two
// columns, which a one-column cell cannot hold), characters are written as
// ASCII look-alikes or '?' and counted for one warning at the end.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/code_pages.h"

namespace vorlane {

class CharacterTable {
 public:
  /// printerCodePage: a single-byte page of pages; 0 for the run's own table.
  CharacterTable(CodePages& pages, int printerCodePage);
  CharacterTable(const CharacterTable&) = delete;
  CharacterTable& operator=(const CharacterTable&) = delete;

  /// How a character above 127 is written [bytes], kept once made: a
  /// character is written the same way for the whole run.
  struct Mapped {
    uint32_t offset = 0;       // into the table's byte store
    uint16_t length = 0;       // [bytes]; 0: not made yet
    bool substituted = false;  // a stand-in, not the character itself
  };

  /// The bytes for c (above 127): one byte when the table has c, else a
  /// transliteration or '?'. Never empty.
  const Mapped& Map(char32_t c) {
    if (c < 0x10000) {
      if (const Block* b = blocks_[c >> 8].get()) {
        const Mapped& m = b->entries[c & 0xFF];
        if (m.length) return m;
      }
    }
    return MapNew(c);
  }
  const char* Bytes(const Mapped& m) const { return store_.data() + m.offset; }
  /// Counts one character of the text written as a stand-in.
  void CountSubstitution() { ++substitutions_; }

  /// The character that byte code stands for: ASCII below 128; U+FFFD for a
  /// byte that no character has been given (only bytes that bypassed the
  /// conversion can carry one).
  char32_t CharAt(unsigned char code) const;
  /// Bytes from 128 up that stand for a character [bytes].
  int CodesInUse() const;
  /// True for the run's own table (PDF output).
  bool RunTable() const { return printerCodePage_ == 0; }
  int PrinterCodePage() const { return printerCodePage_; }
  CodePages& Pages() { return pages_; }
  /// Characters of the text written as stand-ins so far.
  long Substitutions() const { return substitutions_; }
  /// The run's own table ran out of room or met wide characters: the run
  /// ends with one warning row (CharacterTableWarning).
  bool WarningDue() const { return RunTable() && substitutions_ > 0; }

 private:
  struct Block {
    std::array<Mapped, 256> entries;
  };
  const Mapped& MapNew(char32_t c);
  Mapped Make(char32_t c);
  Mapped Store(std::string_view bytes, bool substituted);

  CodePages& pages_;
  const int printerCodePage_;
  std::array<char32_t, 128> upper_;  // the character of each byte from 128 up
  int codesInUse_ = 0;               // [bytes] from 128 up, run table
  long substitutions_ = 0;
  std::string store_;                               // the bytes of every Mapped
  Mapped question_;                                 // "?"
  std::array<std::unique_ptr<Block>, 256> blocks_;  // U+0000..U+FFFF by 256
  std::unordered_map<char32_t, Mapped> astral_;     // above U+FFFF, other than '?'
  std::vector<bool> astralQuestion_;                // above U+FFFF: '?' [one bit each]
};

/// The warning row for a run whose table had to substitute characters.
std::string CharacterTableWarning(long substitutions);

}  // namespace vorlane
