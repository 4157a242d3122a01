#pragma once
// The code page that /CP alone reads a file as: UTF-8 when the file is UTF-8,
// else 437. Fed with the file's bytes in blocks of any size before the file
// is read for printing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/byte_source.h"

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
  /// The verdict on the bytes so far when more are to come: a sequence cut
  /// off by the end of the last block is no fault.
  int VerdictSoFar() const;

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

/// The code page a text is read in when /CP leaves it open.
struct DetectedCodePage {
  int codePage = 0;
  bool asciiOnly = false;  // the whole text is ASCII: it needs no conversion
  int error = 0;           // a read failed: its error number, and nothing else holds
};

/// Reads source from where it stands through a detector, until the verdict
/// is settled, the source ends or, with maxBytes above 0, that many bytes are
/// read; the bytes read are appended to *kept when kept is given. pollAbort
/// runs before every read.
DetectedCodePage DetectCodePage(ByteSource& source, int64_t maxBytes, std::string* kept,
                                const std::function<void()>& pollAbort);

}  // namespace vorlane
