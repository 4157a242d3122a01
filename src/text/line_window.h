#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/clock_time.h"
#include "text/long_line.h"

namespace vorlane {

/// A line held as bytes, a start offset and a count of blanks virtually in
/// front: cutting a long line into page rows only moves the offset, so the
/// remainder is never rebuilt. The logical text is indent blanks followed by
/// bytes[start..], followed, for a line too long to hold, by pending
/// characters that its LongLine gives as they are placed (Fill).
struct LineText {
  std::string bytes;
  size_t start = 0;       // [bytes] already placed from the front of bytes
  size_t indent = 0;      // [blanks] in front of bytes[start..]
  bool formFeed = false;  // the line as read held a form feed
  bool printable = false; // every byte is known to be 7-bit printable text
  LongLine* stream = nullptr;  // the rest of a line too long to hold comes from it
  uint64_t pending = 0;        // [characters] still to come from stream

  LineText() = default;
  explicit LineText(std::string text) { *this = std::move(text); }
  LineText& operator=(std::string text) {
    bytes = std::move(text);
    start = indent = 0;
    printable = false;
    formFeed = std::memchr(bytes.data(), '\f', bytes.size()) != nullptr;
    stream = nullptr;
    pending = 0;
    return *this;
  }
  /// Takes text's bytes and leaves text this line's old buffer, emptied, so
  /// the reader's line buffers circulate instead of being allocated anew.
  /// The caller says whether text holds a form feed, when it knows.
  void Take(std::string& text, bool hasFormFeed) {
    bytes.swap(text);
    text.clear();
    start = indent = 0;
    printable = false;
    formFeed = hasFormFeed;
    stream = nullptr;
    pending = 0;
  }
  void Take(std::string& text) {
    Take(text, std::memchr(text.data(), '\f', text.size()) != nullptr);
  }
  size_t size() const {  // [characters]
    return indent + bytes.size() - start + static_cast<size_t>(pending);
  }
  /// [characters] from start on, the pending ones included.
  size_t Rest() const { return bytes.size() - start + static_cast<size_t>(pending); }
  /// A line in pieces: makes bytes[start..] hold at least n characters, or
  /// all that are left; the placed ones before start go.
  void Fill(size_t n);
  /// The first byte at or after bytes[at] that is not a blank, reading on for
  /// a line in pieces (start may move): bytes.size() when all is blank.
  size_t SkipBlanks(size_t at);
  bool empty() const { return size() == 0; }
  char operator[](size_t i) const { return i < indent ? ' ' : bytes[start + i - indent]; }
  std::string str() const { return std::string(indent, ' ') + bytes.substr(start); }
  /// Makes the logical text plain bytes again (start 0, no virtual blanks).
  void Flatten() {
    if (start == 0 && indent == 0) return;
    bytes = str();
    start = indent = 0;
  }
};

/// The reader's three-line look-around and the line-number prefixes.
struct LineWindow {
  std::string PrevLine, NextLine;
  LineText CurLine;
  std::string CurLineNumPrefix, LineNumPrefix;
  int ReaderState = 0;  // -1 priming, 0 flowing, 1 CurLine is the last line
  long LineNum = 0;     // widened: numbering simply continues past 32767
  int SkipLine = 0;     // the current line is dropped; cleared before every line
  // PrevLine is taken over from CurLine when the next line arrives instead of
  // being copied: a huge line is then held once, not twice.
  bool prevLineDue = false;    // CurLine, transformed, is to become PrevLine
  bool nextPrintable = false;  // NextLine is printable text: no tab, CR or control
  // The text is converted to the run's character table: bytes above 127 are
  // characters, and the filter keeps them.
  bool eightBitText = false;
  size_t curPrefixLength = 0;  // [bytes] of line-number prefix put in front of CurLine
  std::string tabSpare;        // where tab stops expand a line, kept from line to line
  // NextLine is too long to hold: it is empty, and this tells of it.
  LongLine* nextLong = nullptr;
  /// NextLine as the look-ahead tests see it: blank once prepared.
  bool NextLineBlank() const;
};

/// Per-file line statistics [lines].
struct ReaderCounters {
  long PlainLineCount = 0, FormFeedCount = 0, LinesSinceFF = 0, MaxLinesSinceFF = 0;
};

/// The text file being read. It is read in large blocks; the bookkeeping
/// below gives exactly the lines that reading it in 512-byte records would
/// give once its trailing run of separators is dropped.
struct TextFileState {
  long long RecordCount = 0, RecordNo = 0;
  std::string LineBuffer;       // bytes read; those before bufferStart are consumed
  size_t bufferStart = 0;       // [bytes] into LineBuffer
  size_t scanFrom = 0;          // [bytes] into LineBuffer: no LF or FF before it
  size_t ffAt = 0;              // [bytes] into LineBuffer: no FF from the scan point up to it
  bool ffFound = false;         // LineBuffer[ffAt] is a FF
  int64_t fileLength = 0;       // [bytes] claimed at open: it sizes the reads, never ends them
  int64_t bytesRead = 0;        // [bytes] of text read into LineBuffer
  // Text offsets count the bytes of the text, which are the file's unless it
  // is converted.
  int64_t bufferOffset = 0;  // [bytes] text offset of LineBuffer[0]
  int64_t textEnd = 0;       // [bytes] 1 + text offset of the last byte the end trim keeps
  // [bytes] a line grows to before it is taken in pieces; text after a break
  // that no kept byte follows is looked past at this length too.
  int64_t longLineBytes = int64_t{1} << 20;
  bool trimmed = false;  // end of file reached: trimmed and one LF appended
  bool primed = false;   // the first cut, which fills only the look-ahead, is made
  bool pastClaimedLength = false;  // more bytes came than the file claimed at open
  // [bytes] per read: small enough that a block is still in the cache while
  // its lines are cut from it.
  int64_t blockBytes = int64_t{1} << 17;
};

/// State of placing one line on pages.
struct LineLayout {
  long LineIndent = 0;  // [columns]
  std::string Segment;
  int HeaderMode = 0;
  int UnderlineState = 0;  // 0 off, -1 pending, 1 armed
  // Row 1 of the framed page headers with what it was built from: it changes
  // only with the date and the file, so the pages in between reuse it.
  struct HeaderRow1 {
    std::string date, path, base, ext, row;
    size_t cols = 0;  // [columns]
    char background = 0;
    bool sides = false;
  } headerRow1;
  // The date and time fields, "yy/mm/dd " and "hh:mm:ss ", of the clock
  // reading they were made from: pages in the same second share them.
  struct HeaderClock {
    ClockTime at;
    char date[9] = {}, time[9] = {};
    bool made = false;
  } headerClock;
  // Spares the page top works in, kept so that no page allocates anew.
  LineText headerLine;  // a header row too long for the page, as it is cut
  std::string savedSegment, headerRow;
};

}  // namespace vorlane
