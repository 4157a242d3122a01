#pragma once
// A line too long to be held whole. One pass over its bytes finds what the
// page engine asks of a line before it places it (its length as placed, its
// indentation, whether it is blank, where /2C stops shortening its blank
// runs), taking the line as the transform would: tabs expanded, trailing
// carriage returns and blanks dropped, the character filter applied, blank
// runs shortened. Its text is then read again and given piece by piece,
// transformed the same way, as the engine places it.
#include <cstdint>
#include <string>
#include <string_view>

#include "options/settings.h"

namespace vorlane {

class TextStream;

/// Index of the last byte in p[0..n) that the end trim of a text keeps (no
/// NUL, LF, FF, CR, Ctrl-Z or blank), or npos.
size_t LastKeptByte(const char* p, size_t n);

class LongLine {
 public:
  /// Before its first bytes: the line begins at text offset start.
  /// eightBit: the text is converted, its bytes above 127 are characters.
  void Begin(int64_t start, const Settings& settings, bool eightBit, TextStream& text);
  /// The line's next bytes, none of them a line feed or a form feed.
  void Scan(std::string_view bytes);
  /// The line's bytes are all scanned. trimmed: the text's end trim ends
  /// inside the line, which ends at its last byte that the trim keeps.
  void End(bool trimmed);
  /// As the look-ahead: blank once its tabs are expanded and its trailing
  /// carriage returns are gone (what the look-ahead tests see).
  bool PreparedBlank() const;
  /// It becomes the current line: the last line of a file keeps its
  /// trailing blanks, any other loses them. Its text is then given from its
  /// start.
  void Settle(bool lastLine);
  /// /2C on the current line: when it is longer than pageCols, runs of
  /// blanks are shortened from its right end until it fits.
  void ShortenBlankRuns(int pageCols);
  uint64_t Length() const { return length_; }      // [characters] as placed
  uint64_t Indent() const { return use_.indent; }  // [characters] leading blanks
  bool Blank() const { return !use_.text; }
  int64_t Start() const { return start_; }
  /// Appends the next n characters as placed (fewer only past its end or
  /// when a read fails: Error() then tells). Returns the count appended.
  size_t Next(std::string& out, size_t n);
  int Error() const { return error_; }

 private:
  // What a prefix of the line gives: counted over the characters it makes
  // once tabs are expanded and the filter has dropped what it drops.
  struct Counts {
    uint64_t raw = 0;            // [bytes] of the line
    uint64_t column = 0;         // [columns] before the filter: where tab stops fall
    uint64_t chars = 0;          // [characters] after the filter
    uint64_t indent = 0;         // [characters] leading blanks
    uint64_t pairs = 0;          // blank pairs after the leading blanks (/2C)
    bool text = false;           // a character other than a blank: the indentation is over
    bool lastBlank = false;      // the last character is a blank
    bool rawText = false;        // a byte other than a blank or tab
    unsigned char lastByte = 0;  // the last byte that made a character
  };
  // One scanned piece without snapshots.
  void Count(const unsigned char* p, size_t n);
  void CountPlain(const unsigned char* p, size_t n);
  void Character(unsigned char c);  // one character before the filter
  uint64_t TabBlanks(uint64_t column) const;  // what a tab at column becomes
  bool Plain(std::string_view bytes) const;
  bool Dropped(std::string_view bytes) const;
  void Produce();  // a piece of the text as placed into ready_

  // Settings of the transform.
  int tabSize_ = 2, tabStops_ = 0;
  bool ascii8_ = false, eightBit_ = false, twoBlankChars_ = false;
  TextStream* text_ = nullptr;
  int64_t start_ = 0;
  Counts now_;        // all bytes scanned
  Counts blankEnd_;   // after the last byte that is not a blank or tab
  Counts returnEnd_;  // after the last byte that is neither a blank, tab nor CR
  Counts keptEnd_;    // after the last byte the end trim keeps, and returnEnd_ as it stood then
  Counts keptReturnEnd_;
  Counts prepared_;  // the line as the look-ahead (trailing CRs gone)
  Counts end_, endBlank_;
  bool endsInReturn_ = false;
  // The line as placed.
  Counts use_;
  uint64_t length_ = 0;     // [characters]
  uint64_t keptPairs_ = 0;  // blank pairs /2C leaves whole, from the left
  bool shortens_ = false;   // /2C takes blanks out
  // Reading again.
  Counts out_;  // what the bytes read again have made
  std::string raw_, ready_;
  size_t readyAt_ = 0;
  uint64_t given_ = 0;  // [characters] handed out
  int error_ = 0;
};

}  // namespace vorlane
