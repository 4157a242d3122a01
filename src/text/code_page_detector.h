#pragma once
// The code page that /CP alone reads a file as: UTF-8 when the file is UTF-8,
// else 437. Fed with the file's bytes in blocks of any size before the file
// is read for printing.
#include <cstddef>
#include <string_view>

namespace vorlane {

class CodePageDetector {
 public:
  /// Takes the next block. Returns false once the verdict is settled, so the
  /// rest of the file need not be read.
  bool Scan(std::string_view block);
  /// After the last block (or once Scan returned false): 65001 when every
  /// sequence is well-formed UTF-8, or when the file begins with a UTF-8
  /// byte-order mark (the file says what it is; a stray bad byte then becomes
  /// one '?'), else 437. A sequence cut off by the end of the file is not
  /// well-formed.
  int Verdict() const;
  /// True when no byte so far was above 127: the text reads the same in
  /// every code page, and needs no conversion at all.
  bool AsciiOnly() const { return asciiOnly_; }

 private:
  bool settled_ = false;
  bool wellFormed_ = true;
  bool asciiOnly_ = true;
  bool byteOrderMark_ = false;
  bool markPossible_ = true;     // the bytes so far begin a byte-order mark
  size_t offset_ = 0;            // [bytes] scanned so far
  unsigned char carry_[4] = {};  // a sequence cut by the end of a block
  size_t carryLength_ = 0;       // [bytes]
};

}  // namespace vorlane
