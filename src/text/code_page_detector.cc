/*
 * Decides whether text is UTF-8 or the DOS code page by testing whether its bytes form valid
 * UTF-8. DetectCodePage reads blocks and feeds them in order to Scan, which keeps its state
 * between calls, including a sequence cut off at a block's end. Scan returns false once the answer
 * is settled, by a byte-order mark or an ill-formed sequence, and reading stops there. Pure ASCII
 * counts as UTF-8.
 */
#include "text/code_page_detector.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/code_pages.h"
#include "text/utf8.h"

namespace vorlane {
namespace {

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// [bytes] from p up to the first byte above 127, or n; sixteen at a time.
size_t AsciiRun(const unsigned char* p, size_t n) {
  constexpr uint64_t kHigh = 0x8080808080808080;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    uint64_t w[2];
    std::memcpy(w, p + i, 16);
    // One test covers both words. If only the second has a high byte, the first eight bytes are
    // ASCII: a high byte at index 11 is found as 8 + 3.
    if (((w[0] | w[1]) & kHigh) != 0) {
      return i + ((w[0] & kHigh) ? FirstHighByte(w[0] & kHigh) : 8 + FirstHighByte(w[1] & kHigh));
    }
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

}  // namespace

bool CodePageDetector::Scan(std::string_view block) {
  if (settled_) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  const size_t n = block.size();
  // The byte-order mark may itself be cut across blocks.
  for (size_t i = 0; markPossible_ && offset_ + i < 3 && i < n; ++i) {
    markPossible_ = p[i] == kByteOrderMark[offset_ + i];
    if (markPossible_ && offset_ + i == 2) byteOrderMark_ = settled_ = true;
  }
  offset_ += n;
  size_t i = 0;
  if (carryLength_ > 0) {
    unsigned char buffer[4];
    std::memcpy(buffer, carry_, carryLength_);
    size_t have = carryLength_;
    Utf8Step s = ReadUtf8(buffer, have);
    // Adds one byte at a time until the carried sequence is complete or proves ill-formed. Four
    // bytes of buffer suffice, as no UTF-8 sequence is longer.
    while (s.incomplete && i < n) {
      buffer[have++] = p[i++];
      s = ReadUtf8(buffer, have);
    }
    // The block ended before the sequence did, so everything gathered is carried on to the next
    // call.
    if (s.incomplete) {
      std::memcpy(carry_, buffer, have);
      carryLength_ = have;
      return !settled_;
    }
    carryLength_ = 0;
    if (!s.ok) wellFormed_ = false;
    i -= have - s.length;  // bytes after the sequence are read again below
  }
  while (wellFormed_ && i < n) {
    i += AsciiRun(p + i, n - i);
    if (i == n) break;
    asciiOnly_ = false;
    // Lead bytes start at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms.
    if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      i += 2;  // the common two-byte character, the short way
      continue;
    }
    Utf8Step s = ReadUtf8(p + i, n - i);
    if (s.incomplete) {
      std::memcpy(carry_, p + i, n - i);
      carryLength_ = n - i;
      break;
    }
    if (!s.ok) wellFormed_ = false;
    i += s.length;
  }
  if (!wellFormed_) {
    asciiOnly_ = false;
    settled_ = true;
  }
  return !settled_;
}

int CodePageDetector::VerdictSoFar() const {
  // A sequence still being carried is not held against the text here, since its remaining bytes
  // may lie beyond the bound. Verdict, for text that has ended, counts it as ill-formed.
  return byteOrderMark_ || wellFormed_ ? kUtf8CodePage : kDosCodePage;
}

DetectedCodePage DetectCodePage(ByteSource& source, int64_t maxBytes, std::string* kept,
                                const std::function<void()>& pollAbort) {
  constexpr int64_t kBlock = int64_t{1} << 17;  // [bytes] per read
  CodePageDetector detector;
  std::string block;
  int64_t read = 0;  // [bytes]
  DetectedCodePage d;
  while (true) {
    if (pollAbort) pollAbort();
    // A maxBytes of 0 or less means no bound. With 200000, the first read asks for 131072 bytes
    // and, if it gets them all, the second for 68928.
    const int64_t want = maxBytes > 0 ? std::min(kBlock, maxBytes - read) : kBlock;
    if (want <= 0) {  // the bound: more may come
      d.codePage = detector.VerdictSoFar();
      return d;
    }
    block.resize(static_cast<size_t>(want));
    const int64_t got = source.Read(block.data(), want);
    if (got < 0) {
      if (pollAbort) pollAbort();  // Ctrl+C ended a read that waited
      d.error = static_cast<int>(-got);
      return d;
    }
    if (got == 0) break;
    read += got;
    const std::string_view bytes(block.data(), static_cast<size_t>(got));
    // Kept before scanning, so the block that settles the answer is in kept too and the caller has
    // all bytes taken from the source.
    if (kept) kept->append(bytes);
    if (!detector.Scan(bytes)) {
      d.codePage = detector.Verdict();
      return d;
    }
  }
  d.codePage = detector.Verdict();
  // Set only when the source was read to its end; after an early return, ASCII so far would prove
  // nothing about the rest.
  d.asciiOnly = detector.AsciiOnly();
  return d;
}

int CodePageDetector::Verdict() const {
  if (byteOrderMark_) return kUtf8CodePage;
  return wellFormed_ && carryLength_ == 0 ? kUtf8CodePage : kDosCodePage;
}

}  // namespace vorlane
