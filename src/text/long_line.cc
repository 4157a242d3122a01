#include "text/long_line.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/error_numbers.h"
#include "text/line_transform.h"
#include "text/line_window.h"
#include "text/text_stream.h"

namespace vorlane {
namespace {

constexpr size_t kScanPiece = 4096;    // [bytes] judged plain or not at once
constexpr int64_t kReadPiece = 16384;  // [bytes] read again at once
constexpr size_t kFillPiece = 65536;   // [characters] a line in pieces holds ahead

// What may stand in a line: a byte other than those the end trim drops, than
// a blank or tab, than a blank, tab or CR.
constexpr auto kKept = [](auto c) {
  return (c != 0) & (c != 10) & (c != 12) & (c != 13) & (c != 26) & (c != 32);
};
constexpr auto kNotBlank = [](auto c) { return (c != ' ') & (c != '\t'); };
constexpr auto kNotReturn = [](auto c) { return (c != ' ') & (c != '\t') & (c != '\r'); };

// Blanks that follow a blank in p[0..n), the byte before p a blank when
// prevBlank: the pairs /2C counts. Eight bytes at a time: a blank becomes a
// zero byte, which leaves exactly its top bit set.
uint64_t BlankPairs(const unsigned char* p, size_t n, bool prevBlank) {
  uint64_t count = 0;
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kBlanks = 0x2020202020202020, kLow = 0x7f7f7f7f7f7f7f7f;
    for (; i + 8 <= n; i += 8) {
      uint64_t x;
      std::memcpy(&x, p + i, 8);
      x ^= kBlanks;
      const uint64_t blanks = ~(((x & kLow) + kLow) | x | kLow);  // 0x80 in each blank byte
      count +=
          static_cast<uint64_t>(std::popcount(blanks & ((blanks << 8) | (prevBlank ? 0x80 : 0))));
      prevBlank = (blanks >> 63) != 0;
    }
  }
  for (; i < n; ++i) {
    const bool blank = p[i] == ' ';
    count += blank && prevBlank;
    prevBlank = blank;
  }
  return count;
}

#if defined(__GNUC__)
typedef unsigned char Bytes16 __attribute__((vector_size(16)));
// True when test, made of comparisons, holds for some byte of p[0..16).
template <typename Test>
bool AnyOf16(const unsigned char* p, Test test) {
  Bytes16 v;
  std::memcpy(&v, p, 16);
  const auto flags = test(v);
  uint64_t halves[2];
  std::memcpy(halves, &flags, 16);
  return (halves[0] | halves[1]) != 0;
}
#endif

// Index of the last byte in p[0..end) for which keep holds, or npos. Sixteen
// bytes are passed over at once where none holds (a run of zeros, blanks).
// keep is made of comparisons joined by & and |, so that it tests a byte and
// a vector of them alike.
template <typename Keep>
size_t LastOf(const unsigned char* p, size_t end, Keep keep) {
#if defined(__GNUC__)
  while (end >= 16 && !AnyOf16(p + end - 16, keep)) end -= 16;
#endif
  while (end > 0) {
    if (keep(p[end - 1])) return end - 1;
    --end;
  }
  return std::string::npos;
}

}  // namespace

size_t LastKeptByte(const char* p, size_t n) {
  return LastOf(reinterpret_cast<const unsigned char*>(p), n, kKept);
}

void LongLine::Begin(int64_t start, const Settings& settings, bool eightBit, TextStream& text) {
  tabSize_ = settings.TabSize;
  tabStops_ = settings.TabStops;
  ascii8_ = settings.Ascii8 != 0;
  twoBlankChars_ = settings.TwoBlankChars != 0;
  eightBit_ = eightBit;
  text_ = &text;
  start_ = start;
  now_ = blankEnd_ = returnEnd_ = keptEnd_ = keptReturnEnd_ = Counts{};
  error_ = 0;
}

bool LongLine::Plain(std::string_view bytes) const { return AllPrintable(bytes, eightBit_); }

// True when the filter drops every byte and none is a tab: such bytes (a
// sparse file's zeros) make no character at all.
bool LongLine::Dropped(std::string_view bytes) const {
  if (ascii8_) return false;
  // Without 8-bit text the filter takes the low seven bits first.
  const unsigned char low = eightBit_ ? 0xFF : 0x7F;
  auto kept = [low](auto c) {
    const auto f = c & low;
    return ((f >= 32) & (f != 127)) | (c == '\t');
  };
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0;
#if defined(__GNUC__)
  for (; i + 16 <= bytes.size(); i += 16)
    if (AnyOf16(p + i, kept)) return false;
#endif
  for (; i < bytes.size(); ++i)
    if (kept(p[i])) return false;
  return true;
}

void LongLine::Character(unsigned char c) {
  if (!ascii8_) {
    if (c > 127 && !eightBit_) c = static_cast<unsigned char>(c - 128);
    if (c < 32 || c == 127) return;
  }
  Counts& k = now_;
  ++k.chars;
  if (!k.text) {
    if (c == ' ')
      ++k.indent;
    else
      k.text = true;
  } else if (c == ' ' && k.lastBlank) {
    ++k.pairs;
  }
  k.lastBlank = c == ' ';
}

uint64_t LongLine::TabBlanks(uint64_t column) const {
  return tabStops_ > 0 ? tabStops_ - column % static_cast<uint64_t>(tabStops_)
                       : static_cast<uint64_t>(tabSize_);
}

void LongLine::Count(const unsigned char* p, size_t n) {
  Counts& k = now_;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = p[i];
    if (c == '\t') {
      const uint64_t blanks = TabBlanks(k.column);
      for (uint64_t b = 0; b < blanks; ++b) Character(' ');
      k.column += blanks;
      if (blanks > 0) k.lastByte = c;
    } else {
      Character(c);
      ++k.column;
      k.lastByte = c;
      k.rawText = k.rawText || c != ' ';
    }
    ++k.raw;
  }
}

// Bytes that are characters as they are: no tab, CR or control.
void LongLine::CountPlain(const unsigned char* p, size_t n) {
  if (n == 0) return;
  Counts& k = now_;
  k.raw += n;
  k.column += n;
  k.chars += n;
  k.lastByte = p[n - 1];
  size_t from = 0;  // where blank pairs are counted from
  bool before = k.lastBlank;
  if (!k.text) {
    while (from < n && p[from] == ' ') ++from;
    k.indent += from;
    if (from < n) {
      k.text = true;
      before = false;  // the first character of the text is no blank
      ++from;
    }
  }
  if (!k.rawText)
    k.rawText = std::find_if(p, p + n, [](unsigned char c) { return c != ' '; }) != p + n;
  if (twoBlankChars_ && k.text && from < n) k.pairs += BlankPairs(p + from, n - from, before);
  k.lastBlank = p[n - 1] == ' ';
}

void LongLine::Scan(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t at = 0; at < bytes.size(); at += kScanPiece) {
    const unsigned char* s = p + at;
    const size_t n = std::min(kScanPiece, bytes.size() - at);
    // The places that end a prefix the line may turn out to be, in order:
    // the last byte the end trim keeps, and the last that is no blank or tab
    // and no blank, tab or CR, before it and after it.
    enum Mark { kBlank, kReturn, kKeptEnd };
    struct Event {
      size_t at;
      Mark mark;
    } events[5];
    size_t count = 0;
    constexpr size_t npos = std::string::npos;
    const size_t kept = LastOf(s, n, kKept);
    const size_t end = kept == npos ? 0 : kept + 1;
    if (size_t i = LastOf(s, end, kNotBlank); i != npos) events[count++] = {i, kBlank};
    if (size_t i = LastOf(s, end, kNotReturn); i != npos) events[count++] = {i, kReturn};
    if (kept != npos) events[count++] = {kept, kKeptEnd};
    if (size_t i = LastOf(s, n, kNotBlank); i != npos && (kept == npos || i > kept))
      events[count++] = {i, kBlank};
    if (size_t i = LastOf(s, n, kNotReturn); i != npos && (kept == npos || i > kept))
      events[count++] = {i, kReturn};
    for (size_t e = 1; e < count; ++e) {  // in order of place, then of mark
      for (size_t f = e; f > 0; --f) {
        const Event& a = events[f - 1];
        const Event& b = events[f];
        if (a.at < b.at || (a.at == b.at && a.mark <= b.mark)) break;
        std::swap(events[f - 1], events[f]);
      }
    }
    size_t done = 0;
    auto countUpTo = [&](size_t to) {
      const std::string_view piece(reinterpret_cast<const char*>(s + done), to - done);
      if (piece.empty()) return;
      if (Plain(piece)) {
        CountPlain(s + done, to - done);
      } else if (Dropped(piece)) {  // bytes that make nothing after the filter
        now_.raw += piece.size();
        now_.column += piece.size();
        now_.lastByte = s[to - 1];
        now_.rawText = true;
      } else {
        Count(s + done, to - done);
      }
      done = to;
    };
    for (size_t e = 0; e < count; ++e) {
      if (events[e].at + 1 > done) countUpTo(events[e].at + 1);
      switch (events[e].mark) {
        case kBlank:
          blankEnd_ = now_;
          break;
        case kReturn:
          returnEnd_ = now_;
          break;
        case kKeptEnd:
          keptEnd_ = now_;
          keptReturnEnd_ = returnEnd_;
          break;
      }
    }
    countUpTo(n);
  }
}

void LongLine::End(bool trimmed) {
  // A line the end trim ends in is the last of its file, which keeps its
  // trailing blanks: only its trailing CRs are looked for.
  const Counts& end = trimmed ? keptEnd_ : now_;
  const Counts& returnEnd = trimmed ? keptReturnEnd_ : returnEnd_;
  endBlank_ = blankEnd_;
  end_ = end;
  // Trailing carriage returns go with the blanks between them.
  endsInReturn_ = end.lastByte == '\r';
  prepared_ = endsInReturn_ ? returnEnd : end;
}

bool LongLine::PreparedBlank() const { return !prepared_.rawText; }

void LongLine::Settle(bool lastLine) {
  use_ = lastLine || endsInReturn_ ? prepared_ : endBlank_;
  length_ = use_.chars;
  keptPairs_ = use_.pairs;
  shortens_ = false;
  out_ = Counts{};
  raw_.clear();
  ready_.clear();
  readyAt_ = 0;
  given_ = 0;
  error_ = 0;
}

void LongLine::ShortenBlankRuns(int pageCols) {
  const uint64_t cols = static_cast<uint64_t>(std::max(pageCols, 0));
  if (!twoBlankChars_ || use_.chars <= cols) return;
  // Shortened from the right end: the pairs nearest it lose their second
  // blank until the line fits, so those from the left stay whole.
  const uint64_t removed = std::min(use_.pairs, use_.chars - cols);
  keptPairs_ = use_.pairs - removed;
  length_ = use_.chars - removed;
  shortens_ = removed > 0;
}

void LongLine::Produce() {
  const uint64_t left = use_.raw - out_.raw;
  if (left == 0 || error_) return;
  const int64_t want = static_cast<int64_t>(std::min<uint64_t>(left, kReadPiece));
  raw_.resize(static_cast<size_t>(want));
  const int64_t got = text_->ReadAt(start_ + static_cast<int64_t>(out_.raw), raw_.data(), want);
  if (got <= 0) {
    error_ = got < 0 ? static_cast<int>(-got) : kErrDeviceIO;  // the file ended before the line did
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(raw_.data());
  const size_t n = static_cast<size_t>(got);
  if (!shortens_ && Plain(std::string_view(raw_.data(), n))) {
    ready_.append(raw_.data(), n);
    out_.column += n;
    out_.raw += n;
    return;
  }
  if (Dropped(std::string_view(raw_.data(), n))) {
    out_.column += n;
    out_.raw += n;
    return;
  }
  auto put = [this](unsigned char c) {
    if (!ascii8_) {
      if (c > 127 && !eightBit_) c = static_cast<unsigned char>(c - 128);
      if (c < 32 || c == 127) return;
    }
    if (shortens_) {
      Counts& k = out_;
      const bool pair = k.text && c == ' ' && k.lastBlank;
      if (c != ' ') k.text = true;
      k.lastBlank = c == ' ';
      if (pair && ++k.pairs > keptPairs_) return;  // the second blank of a pair /2C takes out
    }
    ready_ += static_cast<char>(c);
  };
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = p[i];
    if (c == '\t') {
      const uint64_t blanks = TabBlanks(out_.column);
      for (uint64_t b = 0; b < blanks; ++b) put(' ');
      out_.column += blanks;
    } else {
      put(c);
      ++out_.column;
    }
  }
  out_.raw += n;
}

size_t LongLine::Next(std::string& out, size_t n) {
  size_t appended = 0;
  while (appended < n && given_ < length_) {
    if (readyAt_ == ready_.size()) {
      ready_.clear();
      readyAt_ = 0;
      // A piece may make nothing (the filter drops it all): read on.
      while (ready_.empty() && !error_ && out_.raw < use_.raw) Produce();
      if (ready_.empty()) {
        if (!error_) error_ = kErrDeviceIO;  // the line's bytes changed since they were counted
        break;
      }
    }
    const size_t take = static_cast<size_t>(std::min<uint64_t>(
        {static_cast<uint64_t>(n - appended), ready_.size() - readyAt_, length_ - given_}));
    out.append(ready_, readyAt_, take);
    readyAt_ += take;
    appended += take;
    given_ += take;
  }
  return appended;
}

void LineText::Fill(size_t n) {
  if (!stream || pending == 0 || bytes.size() - start >= n) return;
  // The placed part goes: a line in pieces holds a piece ahead, never the line.
  if (start > 0) {
    bytes.erase(0, start);
    start = 0;
  }
  const size_t want =
      static_cast<size_t>(std::min<uint64_t>(pending, std::max(n - bytes.size(), kFillPiece)));
  const size_t got = stream->Next(bytes, want);
  pending = got < want ? 0 : pending - got;  // a failed read leaves the rest out
}

size_t LineText::SkipBlanks(size_t at) {
  while (true) {
    while (at < bytes.size() && bytes[at] == ' ') ++at;
    if (at < bytes.size() || !stream || pending == 0) return at;
    start = at;
    Fill(kFillPiece);
    at = start;
  }
}

}  // namespace vorlane
