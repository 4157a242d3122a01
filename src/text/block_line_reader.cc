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
// NUL, LF, FF, CR, Ctrl-Z or blank (or up to one found further on already).
void MarkTextEnd(TextFileState& t, size_t old) {
  const size_t i = LastKeptByte(t.LineBuffer.data() + old, t.LineBuffer.size() - old);
  if (i != std::string::npos)
    t.textEnd = std::max(t.textEnd, t.bufferOffset + static_cast<int64_t>(old + i + 1));
}

// The text offset up to which LineBuffer holds the text.
int64_t ReadPosition(const TextFileState& t) {
  return t.bufferOffset + static_cast<int64_t>(t.LineBuffer.size());
}

// A fresh buffer at the read position: the bytes it held are taken.
void EmptyBuffer(TextFileState& t) {
  t.bufferOffset = ReadPosition(t);
  t.LineBuffer.clear();
  t.bufferStart = t.scanFrom = t.ffAt = 0;
  t.ffFound = false;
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

// The transformed current line becomes PrevLine, without its prefix. A line
// held in pieces is not held whole there either: it leaves PrevLine empty.
void RetireCurLine(LineWindow& w) {
  if (w.prevLineDue) {
    w.PrevLine.swap(w.CurLine.bytes);
    if (w.CurLine.stream) w.PrevLine.clear();
    if (w.curPrefixLength > 0) w.PrevLine.erase(0, std::min(w.curPrefixLength, w.PrevLine.size()));
  }
  w.prevLineDue = false;
  w.curPrefixLength = 0;
}

// NextLine becomes CurLine: the look-ahead's trailing blanks go, except on
// the last line of a file.
void NextToCurrent(LineWindow& w, bool lastLine) {
  if (LongLine* line = w.nextLong) {
    w.nextLong = nullptr;
    w.CurLine.Take(w.NextLine, false);
    line->Settle(lastLine);
    w.CurLine.stream = line;
    w.CurLine.pending = line->Length();
    return;
  }
  if (!lastLine) StripTrailingBlanks(w.NextLine);
  // Lines are cut before every form feed, which then stands alone as a line:
  // no other line holds one.
  w.CurLine.Take(w.NextLine, w.NextLine.size() == 1 && w.NextLine[0] == '\f');
  w.CurLine.printable = w.nextPrintable;
}

// A line of the stretch since the last form feed, for the largest stretch.
void CountLineOfPage(ReaderCounters& c) {
  ++c.LinesSinceFF;
  c.MaxLinesSinceFF = std::max(c.MaxLinesSinceFF, c.LinesSinceFF);
}

}  // namespace

BlockLineReader::BlockLineReader(const Settings& settings, LineWindow& window,
                                 std::function<void()> pollAbort, SpoolMaker makeSpool)
    : settings_(settings),
      window_(window),
      pollAbort_(std::move(pollAbort)),
      makeSpool_(makeSpool ? std::move(makeSpool) : SpoolMaker(MakeMemorySpool)) {}

void BlockLineReader::Open(ByteSource& source, TextDecoder* decoder) {
  TextFileState& t = text_;
  source_ = &source;
  stream_.Open(source, decoder, makeSpool_);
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
  pendingLong_ = nullptr;
  pendingLongTrimmed_ = false;

  LineWindow& w = window_;
  w.eightBitText = decoder != nullptr;
  w.ReaderState = -1;
  w.CurLine = std::string();
  w.PrevLine.assign(texts::kPreviousLineSentinel);
  w.prevLineDue = false;
  w.curPrefixLength = 0;
  w.NextLine.assign(texts::kNextLineSentinel);
  w.nextLong = nullptr;
  counters_ = ReaderCounters{};
}

int BlockLineReader::PieceError() const {
  const LongLine* line = window_.CurLine.stream;
  return line ? line->Error() : 0;
}

// Appends the next block of text. Returns the bytes read, 0 at the end of
// the file, or -(error number). The end is where a read finds nothing more:
// the length at open only sizes the reads (a file in /proc claims 0 bytes, a
// growing one holds more than it claimed, a shrinking one less).
int64_t BlockLineReader::ReadBlock() {
  TextFileState& t = text_;
  if (pollAbort_) pollAbort_();
  // Drop consumed bytes once they are at least half the buffer: each byte is
  // moved a bounded number of times, however long the line being collected.
  if (t.bufferStart > 0 && t.bufferStart * 2 >= t.LineBuffer.size()) {
    t.LineBuffer.erase(0, t.bufferStart);
    t.bufferOffset += static_cast<int64_t>(t.bufferStart);
    t.scanFrom -= t.bufferStart;
    ShiftFormFeedMark(t, t.bufferStart);
    t.bufferStart = 0;
  }
  const int64_t at = ReadPosition(t);
  const int64_t promised = std::max<int64_t>(t.fileLength - at, 0);  // [bytes]
  int64_t want = promised > 0          ? std::min(t.blockBytes, promised)
                 : t.pastClaimedLength ? t.blockBytes
                                       : std::min(t.blockBytes, kEndProbeBytes);
  size_t old = t.LineBuffer.size();
  const size_t need = old + static_cast<size_t>(want);
  if (need > t.LineBuffer.capacity()) {
    // A line outgrows the buffer: grow in steps of eight, so its bytes are
    // copied and first touched fewer times, but never past what the rest of
    // the file promises, so a line read whole gets a buffer of its own size
    // (one byte more for the LF that ends the text), nor past what a line
    // and a break's run can take before they are taken in pieces.
    const size_t rest = old + static_cast<size_t>(promised) + 1;
    const size_t most = static_cast<size_t>(2 * (t.longLineBytes + t.blockBytes));
    t.LineBuffer.reserve(std::max(need, std::min({rest, 8 * t.LineBuffer.capacity(), most})));
  }
  t.LineBuffer.resize(need);
  int64_t got = stream_.ReadAt(at, t.LineBuffer.data() + old, want);
  if (got < 0 && pollAbort_) pollAbort_();  // Ctrl+C ended a read that waited
  if (got < 0) {
    t.LineBuffer.resize(old);
    return got;
  }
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
void BlockLineReader::TrimEnd() {
  TextFileState& t = text_;
  t.RecordCount = t.RecordNo = Records(t.textEnd);
  t.trimmed = true;
  if (pendingLong_ && t.textEnd <= t.bufferOffset) {
    // The trim ends inside the line held in pieces: what followed it goes.
    pendingLongTrimmed_ = true;
    t.LineBuffer.assign(1, '\n');
    t.bufferStart = t.scanFrom = t.ffAt = 0;
    t.ffFound = false;
    return;
  }
  // Every break cut so far had a kept byte after it: nothing consumed goes.
  const size_t end = static_cast<size_t>(t.textEnd - t.bufferOffset);
  t.LineBuffer.resize(end);
  t.LineBuffer.push_back('\n');
  t.scanFrom = std::min(t.scanFrom, end);
  if (t.ffAt >= end) {  // trimmed away
    t.ffAt = end;
    t.ffFound = false;
  }
}

void BlockLineReader::Cut(size_t at) {
  LineWindow& w = window_;
  TextFileState& t = text_;
  ReaderCounters& c = counters_;
  RetireCurLine(w);
  NextToCurrent(w, false);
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
  if (LongLine* line = pendingLong_) {
    // The line held in pieces ends here; its break is the first byte.
    pendingLong_ = nullptr;
    line->End(pendingLongTrimmed_);
    pendingLongTrimmed_ = false;
    w.NextLine.clear();
    w.nextLong = line;
    t.bufferStart = t.scanFrom = t.LineBuffer[at] == '\n' ? at + 1 : at;
  } else if (t.LineBuffer[at] == '\n') {
    TakeLine(t, at, at + 1, w.NextLine);
  } else if (at == t.bufferStart) {
    w.NextLine = "\f";
    t.bufferStart = t.scanFrom = at + 1;
  } else {
    TakeLine(t, at, at, w.NextLine);  // the FF stays and is the next line
  }
  t.primed = true;
  PrepareNextLine(w, settings_);
}

void BlockLineReader::EndOfFile() {
  LineWindow& w = window_;
  w.ReaderState = 1;
  CountLineOfPage(counters_);  // the last line, which never holds a form feed
  RetireCurLine(w);
  NextToCurrent(w, true);
  w.CurLineNumPrefix = std::move(w.LineNumPrefix);
  w.NextLine = std::string(texts::kLastLineSentinel);
  w.LineNumPrefix.clear();
  ++text_.RecordNo;
  PrepareNextLine(w, settings_);
}

int BlockLineReader::ScanLongLine() {
  TextFileState& t = text_;
  LineWindow& w = window_;
  LongLine& line = w.nextLong == &longLines_[0] ? longLines_[1] : longLines_[0];
  const int64_t start = t.bufferOffset + static_cast<int64_t>(t.bufferStart);
  const std::string_view held(t.LineBuffer.data() + t.bufferStart,
                              t.LineBuffer.size() - t.bufferStart);
  if (int error = stream_.Keep(start, held)) return error;
  line.Begin(start, settings_, w.eightBitText, stream_);
  line.Scan(held);
  EmptyBuffer(t);
  pendingLong_ = &line;
  while (true) {
    if (pollAbort_) pollAbort_();
    t.LineBuffer.resize(static_cast<size_t>(t.blockBytes));
    const int64_t got = stream_.ReadAt(t.bufferOffset, t.LineBuffer.data(), t.blockBytes);
    if (got < 0) {
      if (pollAbort_) pollAbort_();
      t.LineBuffer.clear();
      return static_cast<int>(-got);
    }
    t.LineBuffer.resize(static_cast<size_t>(got));
    if (got == 0) return 0;  // the line runs to the end of the file
    t.bytesRead += got;
    t.RecordNo = (t.bytesRead + kRecordLength - 1) / kRecordLength;
    MarkTextEnd(t, 0);
    const char* b = t.LineBuffer.data();
    const void* lf = std::memchr(b, '\n', t.LineBuffer.size());
    const size_t lfAt =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - b) : t.LineBuffer.size();
    const void* ff = std::memchr(b, '\f', lfAt);
    const size_t at = ff ? static_cast<size_t>(static_cast<const char*>(ff) - b) : lfAt;
    line.Scan(std::string_view(b, at));
    if (at < t.LineBuffer.size()) {  // its break: the buffer goes on from there
      t.LineBuffer.erase(0, at);
      t.bufferOffset += static_cast<int64_t>(at);
      return 0;
    }
    EmptyBuffer(t);
  }
}

int BlockLineReader::LookPastEndBytes() {
  TextFileState& t = text_;
  // What the buffer holds is kept too: a line in it may yet grow too long.
  const std::string_view held(t.LineBuffer.data() + t.bufferStart,
                              t.LineBuffer.size() - t.bufferStart);
  if (int error = stream_.Keep(t.bufferOffset + static_cast<int64_t>(t.bufferStart), held))
    return error;
  int64_t from = ReadPosition(t);
  scratch_.resize(static_cast<size_t>(t.blockBytes));
  while (true) {
    if (pollAbort_) pollAbort_();
    const int64_t got = stream_.ReadAt(from, scratch_.data(), t.blockBytes);
    if (got < 0) {
      if (pollAbort_) pollAbort_();
      return static_cast<int>(-got);
    }
    if (got == 0) {  // nothing more is kept: the text ends where it was
      TrimEnd();
      return 0;
    }
    const size_t kept = LastKeptByte(scratch_.data(), static_cast<size_t>(got));
    if (kept != std::string::npos) {
      t.textEnd = std::max(t.textEnd, from + static_cast<int64_t>(kept) + 1);
      return 0;
    }
    from += got;
  }
}

void BlockLineReader::ReleaseText() {
  if (stream_.Direct()) return;
  int64_t keep = ReadPosition(text_);
  if (const LongLine* line = window_.CurLine.stream) keep = std::min(keep, line->Start());
  if (const LongLine* line = window_.nextLong) keep = std::min(keep, line->Start());
  stream_.Release(keep);
}

int BlockLineReader::ReadNextLine() {
  TextFileState& t = text_;
  while (true) {
    size_t at = FindBreak(t, std::max(t.scanFrom, t.bufferStart));
    if (at != std::string::npos && BreakKept(t, at)) {
      Cut(at);
      ReleaseText();
      return 0;
    }
    t.scanFrom = at != std::string::npos ? at : t.LineBuffer.size();
    if (t.trimmed) {
      EndOfFile();
      ReleaseText();
      return 0;
    }
    // Memory stays bounded whatever the text: a line that grows too long is
    // taken in pieces, a long run after a break that no kept byte follows
    // yet is looked past.
    const size_t bound = static_cast<size_t>(t.longLineBytes);
    if (at == std::string::npos && !pendingLong_ && t.LineBuffer.size() - t.bufferStart > bound) {
      if (int error = ScanLongLine()) return error;
      continue;
    }
    if (at != std::string::npos && t.LineBuffer.size() - at > bound) {
      if (int error = LookPastEndBytes()) return error;
      continue;
    }
    const int64_t got = ReadBlock();
    if (got < 0) return static_cast<int>(-got);
    if (got == 0) TrimEnd();
  }
}

}  // namespace vorlane
