#include "text/block_line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "run/blanks.h"
#include "run/limits.h"
#include "run/texts.h"
#include "text/line_transform.h"

namespace vorlane {
namespace {

// Bytes dropped from the very end of a file's last record.
bool EndTrimmed(unsigned char c) {
  return c == 0 || c == 10 || c == 12 || c == 13 || c == 26 || c == 32;
}

// Records of 512 bytes that length fills; a text of no bytes is one record.
long long Records(int64_t length) {
  return length == 0 ? 1 : (length + kRecordLength - 1) / kRecordLength;
}

// The first n bytes of the buffer were dropped.
void ShiftFormFeedMark(TextFileState& t, size_t n) {
  if (t.ffAt >= n) {
    t.ffAt -= n;
  } else {
    t.ffAt = 0;
    t.ffFound = false;
  }
}

// [bytes] asked for once the length the file had at open is read: most
// files end there, and the read that finds the end should cost little.
constexpr int64_t kEndProbeBytes = 4096;

// The end trim keeps the text up to its last byte from old on that is not
// NUL, LF, FF, CR, Ctrl-Z or blank.
void MarkTextEnd(TextFileState& t, size_t old) {
  const char* b = t.LineBuffer.data();
  for (size_t i = t.LineBuffer.size(); i > old; --i) {
    if (!EndTrimmed(static_cast<unsigned char>(b[i - 1]))) {
      t.textEnd = t.bufferOffset + static_cast<int64_t>(i);
      break;
    }
  }
}

// Appends the next block, converted by decoder when there is one. Returns
// the bytes read, 0 at the end of the file, or -(error number). The end is
// where a read finds nothing more: the length at open only sizes the reads
// (a file in /proc claims 0 bytes, a growing one holds more than it claimed,
// a shrinking one less).
int64_t ReadBlock(TextFileState& t, ByteSource& source, TextDecoder* decoder,
                  const std::function<void()>& pollAbort) {
  if (pollAbort) pollAbort();
  // Drop consumed bytes once they are at least half the buffer: each byte is
  // moved a bounded number of times, however long the line being collected.
  if (t.bufferStart > 0 && t.bufferStart * 2 >= t.LineBuffer.size()) {
    t.LineBuffer.erase(0, t.bufferStart);
    t.bufferOffset += static_cast<int64_t>(t.bufferStart);
    t.scanFrom -= t.bufferStart;
    ShiftFormFeedMark(t, t.bufferStart);
    t.bufferStart = 0;
  }
  const int64_t promised = std::max<int64_t>(t.fileLength - t.bytesRead, 0);  // [bytes]
  int64_t want = promised > 0        ? std::min(t.blockBytes, promised)
                 : t.pastClaimedLength ? t.blockBytes
                                       : std::min(t.blockBytes, kEndProbeBytes);
  size_t old = t.LineBuffer.size();
  if (decoder) {
    // A sequence cut by the end of a block is finished by the next one; the
    // decoder's buffer grows as the text needs.
    t.rawBlock.resize(static_cast<size_t>(want));
    int64_t got = source.Read(t.rawBlock.data(), want);
    if (got < 0 && pollAbort) pollAbort();
    if (got < 0) return got;
    if (got == 0) {
      decoder->Finish(t.LineBuffer);
    } else {
      if (promised == 0) t.pastClaimedLength = true;
      decoder->Decode(std::string_view(t.rawBlock.data(), static_cast<size_t>(got)), t.LineBuffer);
      t.bytesRead += got;
      t.RecordNo = (t.bytesRead + kRecordLength - 1) / kRecordLength;
    }
    MarkTextEnd(t, old);
    return got;
  }
  const size_t need = old + static_cast<size_t>(want);
  if (need > t.LineBuffer.capacity()) {
    // A line outgrows the buffer: grow in steps of eight, so its bytes are
    // copied and first touched fewer times, but never past what the rest of
    // the file promises, so a line read whole gets a buffer of its own size.
    // (One byte more for the LF that ends the text.)
    const size_t rest = old + static_cast<size_t>(promised) + 1;
    t.LineBuffer.reserve(std::max(need, std::min(rest, 8 * t.LineBuffer.capacity())));
  }
  t.LineBuffer.resize(need);
  int64_t got = source.Read(t.LineBuffer.data() + old, want);
  if (got < 0 && pollAbort) pollAbort();  // Ctrl+C ended a read that waited
  if (got < 0) return got;
  t.LineBuffer.resize(old + static_cast<size_t>(got));
  if (got == 0) return 0;
  if (promised == 0) t.pastClaimedLength = true;
  MarkTextEnd(t, old);
  t.bytesRead += got;
  t.RecordNo = (t.bytesRead + kRecordLength - 1) / kRecordLength;
  return got;
}

// The end of the file: the whole run of NUL, LF, FF, CR, Ctrl-Z and blanks
// that ends it is dropped, however long, and one LF ends the text. The
// records are those of the shortened length.
void TrimEnd(TextFileState& t) {
  // Every break cut so far had a kept byte after it: nothing consumed goes.
  const size_t end = static_cast<size_t>(t.textEnd - t.bufferOffset);
  t.LineBuffer.resize(end);
  t.LineBuffer.push_back('\n');
  t.scanFrom = std::min(t.scanFrom, end);
  if (t.ffAt >= end) {  // trimmed away
    t.ffAt = end;
    t.ffFound = false;
  }
  t.RecordCount = t.RecordNo = Records(t.textEnd);
  t.trimmed = true;
}

// Index of the first LF or FF at or after from, or npos. Form feeds are
// rare: the buffer is searched for the next one once, not for every line.
size_t FindBreak(TextFileState& t, size_t from) {
  const std::string& b = t.LineBuffer;
  if (from >= b.size()) return std::string::npos;
  const char* base = b.data();
  const void* lf = std::memchr(base + from, '\n', b.size() - from);
  size_t limit = lf ? static_cast<const char*>(lf) - base : b.size();
  if (t.ffAt < from) {  // the form feed found last is behind us
    t.ffAt = from;
    t.ffFound = false;
  }
  if (!t.ffFound && t.ffAt < limit) {
    const void* ff = std::memchr(base + t.ffAt, '\f', b.size() - t.ffAt);
    t.ffFound = ff != nullptr;
    t.ffAt = ff ? static_cast<size_t>(static_cast<const char*>(ff) - base) : b.size();
  }
  if (t.ffFound && t.ffAt < limit) return t.ffAt;
  return lf ? limit : std::string::npos;
}

// A break survives the end trim when some kept byte follows it.
bool BreakKept(const TextFileState& t, size_t at) {
  return t.trimmed || t.bufferOffset + static_cast<int64_t>(at) < t.textEnd;
}

void TakeLine(TextFileState& t, size_t end, size_t next, std::string& line) {
  size_t n = end - t.bufferStart;
  if (n * 2 > t.LineBuffer.size()) {
    // Most of the buffer is this one line: hand the buffer over instead of
    // copying it.
    std::string rest = t.LineBuffer.substr(next);
    t.LineBuffer.resize(end);
    t.LineBuffer.erase(0, t.bufferStart);
    line.swap(t.LineBuffer);
    t.LineBuffer = std::move(rest);
    t.bufferOffset += static_cast<int64_t>(next);
    ShiftFormFeedMark(t, next);
    t.bufferStart = t.scanFrom = 0;
    return;
  }
  line.clear();  // clear and append: the cheapest copy into a reused buffer
  line.append(t.LineBuffer.data() + t.bufferStart, n);
  t.bufferStart = t.scanFrom = next;
}

// The transformed current line becomes PrevLine, without its prefix.
void RetireCurLine(LineWindow& w) {
  if (w.prevLineDue) {
    w.PrevLine.swap(w.CurLine.bytes);
    if (w.curPrefixLength > 0) w.PrevLine.erase(0, std::min(w.curPrefixLength, w.PrevLine.size()));
  }
  w.prevLineDue = false;
  w.curPrefixLength = 0;
}

// A line of the stretch since the last form feed, for the largest stretch.
void CountLineOfPage(ReaderCounters& c) {
  ++c.LinesSinceFF;
  c.MaxLinesSinceFF = std::max(c.MaxLinesSinceFF, c.LinesSinceFF);
}

void Cut(LineWindow& w, TextFileState& t, ReaderCounters& c, const Settings& settings, size_t at) {
  StripTrailingBlanks(w.NextLine);
  RetireCurLine(w);
  // Lines are cut before every form feed, which then stands alone as a line:
  // no other line holds one.
  w.CurLine.Take(w.NextLine, w.NextLine.size() == 1 && w.NextLine[0] == '\f');
  w.CurLine.printable = w.nextPrintable;
  if (!w.LineNumPrefix.empty() || !w.CurLineNumPrefix.empty()) {  // only with line numbers
    w.CurLineNumPrefix.swap(w.LineNumPrefix);
    w.LineNumPrefix.clear();
  }
  if (!w.CurLine.formFeed) {
    ++c.PlainLineCount;  // the priming cut's placeholder stands in for the last line
    if (t.primed) CountLineOfPage(c);
  } else {
    ++c.FormFeedCount;
    c.LinesSinceFF = 0;
  }
  if (t.LineBuffer[at] == '\n') {
    TakeLine(t, at, at + 1, w.NextLine);
  } else if (at == t.bufferStart) {
    w.NextLine = "\f";
    t.bufferStart = t.scanFrom = at + 1;
  } else {
    TakeLine(t, at, at, w.NextLine);  // the FF stays and is the next line
  }
  t.primed = true;
  PrepareNextLine(w, settings);
}

void EndOfFile(LineWindow& w, TextFileState& t, ReaderCounters& c, const Settings& settings) {
  w.ReaderState = 1;
  CountLineOfPage(c);  // the last line, which never holds a form feed
  RetireCurLine(w);
  w.CurLine = std::move(w.NextLine);
  w.CurLineNumPrefix = std::move(w.LineNumPrefix);
  w.NextLine = std::string(texts::kLastLineSentinel);
  w.LineNumPrefix.clear();
  ++t.RecordNo;
  PrepareNextLine(w, settings);
}

}  // namespace

BlockLineReader::BlockLineReader(const Settings& settings, LineWindow& window,
                                 std::function<void()> pollAbort)
    : settings_(settings), window_(window), pollAbort_(std::move(pollAbort)) {}

void BlockLineReader::Open(ByteSource& source, TextDecoder* decoder) {
  TextFileState& t = text_;
  source_ = &source;
  decoder_ = decoder;
  t.RecordNo = 0;
  t.fileLength = source.Size();
  t.RecordCount = Records(t.fileLength);
  t.LineBuffer.clear();
  // A buffer that grew for a long line is given back; one of block size
  // serves the next file.
  if (t.LineBuffer.capacity() > static_cast<size_t>(t.blockBytes)) t.LineBuffer.shrink_to_fit();
  t.bufferStart = t.scanFrom = t.ffAt = 0;
  t.ffFound = false;
  t.bufferOffset = t.bytesRead = t.textEnd = 0;
  t.trimmed = t.primed = t.pastClaimedLength = false;

  LineWindow& w = window_;
  w.eightBitText = decoder != nullptr;
  w.ReaderState = -1;
  w.CurLine = std::string();
  w.PrevLine.assign(texts::kPreviousLineSentinel);
  w.prevLineDue = false;
  w.curPrefixLength = 0;
  w.NextLine.assign(texts::kNextLineSentinel);
  counters_ = ReaderCounters{};
}

int BlockLineReader::ReadNextLine() {
  TextFileState& t = text_;
  while (true) {
    size_t at = FindBreak(t, std::max(t.scanFrom, t.bufferStart));
    if (at != std::string::npos && BreakKept(t, at)) {
      Cut(window_, t, counters_, settings_, at);
      return 0;
    }
    t.scanFrom = at != std::string::npos ? at : t.LineBuffer.size();
    if (t.trimmed) {
      EndOfFile(window_, t, counters_, settings_);
      return 0;
    }
    const int64_t got = ReadBlock(t, *source_, decoder_, pollAbort_);
    if (got < 0) return static_cast<int>(-got);
    if (got == 0) TrimEnd(t);
  }
}

}  // namespace vorlane
