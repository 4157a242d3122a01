#include "text/line_transform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "run/blanks.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

// Tabs counted eight bytes at a time: a tab byte becomes a zero byte, each
// zero byte leaves exactly its top bit set, and a multiplication adds those
// bits up (the machine need not have a population count).
size_t CountTabs(std::string_view line) {
  constexpr uint64_t kTabs = 0x0909090909090909, kLow = 0x7f7f7f7f7f7f7f7f;
  size_t count = 0, i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, line.data() + i, 8);
    x ^= kTabs;
    const uint64_t tops = ~(((x & kLow) + kLow) | x | kLow) >> 7;  // 1 per tab byte
    count += static_cast<size_t>((tops * 0x0101010101010101) >> 56);
  }
  for (; i < line.size(); ++i) count += line[i] == '\t';
  return count;
}

// Every tab becomes TabSize blanks wherever it stands (no tab stops). Done in
// place from the back, so a line of tabs is never held twice.
void ExpandTabs(std::string& line, int tabSize) {
  if (std::memchr(line.data(), '\t', line.size()) == nullptr) return;
  const size_t tabs = CountTabs(line);
  const size_t width = static_cast<size_t>(tabSize);
  size_t from = line.size();
  size_t to = from - tabs + tabs * width;
  if (to > from) line.resize(to);
  char* b = line.data();
  if (to <= from) {  // tabs of 0 or 1 blanks: the line does not grow, go forwards
    size_t out = 0;
    for (size_t i = 0; i < from; ++i) {
      if (b[i] != '\t') {
        b[out++] = b[i];
      } else if (width == 1) {
        b[out++] = ' ';
      }
    }
    line.resize(out);
    return;
  }
  // Runs between tabs move as a whole, each tab becomes its blanks at once.
  while (from > 0) {
    const void* tab = memrchr(b, '\t', from);
    const size_t runStart = tab ? static_cast<size_t>(static_cast<const char*>(tab) - b) + 1 : 0;
    const size_t run = from - runStart;
    to -= run;
    std::memmove(b + to, b + runStart, run);
    if (!tab) break;
    to -= width;
    std::memset(b + to, ' ', width);
    from = runStart - 1;
  }
}

// Every tab advances to the next multiple of stops columns of the line, as
// terminals and pr -e expand tabs; each byte before it is one column. Built
// in spare, which then takes the line's place.
void ExpandTabStops(std::string& line, int stops, std::string& spare) {
  const char* b = line.data();
  const char* end = b + line.size();
  const void* tab = std::memchr(b, '\t', line.size());
  if (tab == nullptr) return;
  const size_t width = static_cast<size_t>(stops);
  spare.clear();
  spare.reserve(line.size() + CountTabs(line) * (width - 1));
  while (tab != nullptr) {
    const char* t = static_cast<const char*>(tab);
    spare.append(b, t);
    spare.append(width - spare.size() % width, ' ');
    b = t + 1;
    tab = std::memchr(b, '\t', static_cast<size_t>(end - b));
  }
  spare.append(b, end);
  line.swap(spare);
}

void DropTrailingReturns(std::string& line) {
  while (!line.empty() && line.back() == '\r') {
    if (line.size() == 1) {
      line.clear();
      break;
    }
    line.pop_back();
    StripTrailingBlanks(line);
  }
}

}  // namespace

// True when every byte is printable text: 32..126, and with eightBit every
// byte above 127 too (converted text, whose high bytes are characters).
// Tests eight bytes at a time, as most lines are plain text.
bool AllPrintable(std::string_view line, bool eightBit) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  size_t i = 0;
  // A byte below 32 borrows into its top bit; DEL carries into it; bytes
  // above DEL have it. In 8-bit text a byte above 127 passes: each byte's low
  // seven bits get the top bit set before 32 is taken away, so no borrow
  // crosses into the next byte, and the bytes that had the top bit are masked.
  auto bad = [](uint64_t x) { return ((((x - kOnes * 32) & ~x) | ((x + kOnes) | x)) & kHigh) != 0; };
  auto bad8 = [](uint64_t x) {
    const uint64_t low = x & ~kHigh;
    return ((~((low | kHigh) - kOnes * 32) | (low + kOnes)) & ~x & kHigh) != 0;
  };
#if defined(__GNUC__)
  // Sixteen bytes at a time where the compiler has vectors: as signed bytes,
  // everything from 128 up is negative, so "below 32" also catches 8-bit text;
  // as unsigned bytes it does not.
  typedef signed char Bytes16 __attribute__((vector_size(16)));
  typedef unsigned char Unsigned16 __attribute__((vector_size(16)));
  auto flagged16 = [eightBit](const char* at) {
    uint64_t halves[2];
    if (eightBit) {
      Unsigned16 v;
      std::memcpy(&v, at, 16);
      const auto flagged = (v < 32) | (v == 127);
      std::memcpy(halves, &flagged, 16);
    } else {
      Bytes16 v;
      std::memcpy(&v, at, 16);
      const Bytes16 flagged = (v < 32) | (v == 127);
      std::memcpy(halves, &flagged, 16);
    }
    return (halves[0] | halves[1]) != 0;
  };
  if (line.size() >= 16) {
    for (; i + 16 <= line.size(); i += 16)
      if (flagged16(line.data() + i)) return false;
    // The tail as the last sixteen bytes.
    return i == line.size() || !flagged16(line.data() + line.size() - 16);
  }
#endif
  uint64_t x;
  for (; i + 8 <= line.size(); i += 8) {
    std::memcpy(&x, line.data() + i, 8);
    if (eightBit ? bad8(x) : bad(x)) return false;
  }
  if (i < line.size() && line.size() >= 8) {  // the tail as the last eight bytes
    std::memcpy(&x, line.data() + line.size() - 8, 8);
    return !(eightBit ? bad8(x) : bad(x));
  }
  for (; i < line.size(); ++i) {
    unsigned c = static_cast<unsigned char>(line[i]);
    if (c < 32 || c == 127 || (c > 127 && !eightBit)) return false;
  }
  return true;
}

namespace {

// Seven-bit printable text only: the high bit goes, then controls and DEL
// go. Converted text keeps its characters above 127: only controls and DEL
// go.
void FilterCharacters(std::string& line, bool eightBit) {
  if (AllPrintable(line, eightBit)) return;
  auto dropped = [eightBit](unsigned c) {
    if (c > 127 && !eightBit) c -= 128;
    return c < 32 || c == 127;
  };
  size_t out = 0;
  while (out < line.size()) {
    unsigned c = static_cast<unsigned char>(line[out]);
    if (c < 32 || c == 127 || (c > 127 && !eightBit)) break;
    ++out;
  }
  for (char ch : std::string_view(line).substr(out)) {
    unsigned c = static_cast<unsigned char>(ch);
    if (dropped(c)) continue;
    if (c > 127 && !eightBit) c -= 128;
    line[out++] = static_cast<char>(c);
  }
  line.resize(out);
}

// Shortens blank runs from the right end leftwards, one blank at a time, until
// the line with its indentation fits the page. The stop point is found first,
// then the line is rebuilt once.
void ShortenBlankRuns(std::string& line, size_t pageCols) {
  size_t indent = 0;
  while (indent < line.size() && line[indent] == ' ') ++indent;
  const char* t = line.data() + indent;  // text, 1-based below as t[k - 1]
  size_t len = line.size() - indent;
  if (indent + len <= pageCols) return;
  // Pairs to take out, counted without a branch per character.
  const size_t excess = indent + len - pageCols;
  size_t removed = 0;
  size_t first = len;  // smallest k whose pair was tested
  for (size_t k = len; removed < excess && k >= 3;) {  // k - 1 >= 2
    --k;
    removed += static_cast<size_t>((t[k - 1] == ' ') & (t[k] == ' '));
    first = k;
  }
  if (removed == 0) return;
  // Rebuilt in place: the kept characters only ever move left.
  char* b = line.data();
  size_t out = indent + first;
  char before = t[first - 1];
  for (size_t j = first; j < len; ++j) {  // t[j] is character j + 1
    const char c = t[j];
    b[out] = c;  // at or before t[j]: nothing unread is overwritten
    out += static_cast<size_t>(!((before == ' ') & (c == ' ')));
    before = c;
  }
  line.resize(out);
}

}  // namespace

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool IsBlank(const LineText& line) {
  if (line.stream) return line.stream->Blank();
  return IsBlank(std::string_view(line.bytes).substr(line.start));
}

bool LineWindow::NextLineBlank() const {
  return nextLong ? nextLong->PreparedBlank() : IsBlank(NextLine);
}

std::string LineNumberPrefix(long lineNum) {
  std::string prefix = std::to_string(lineNum) + " ";
  if (prefix.size() < 4) prefix.insert(0, 4 - prefix.size(), '0');
  return prefix;
}

void PrepareNextLine(LineWindow& w, const Settings& settings) {
  // Plain text, most lines, has no tab or CR to deal with and is not filtered
  // again when it becomes the current line. A line held in pieces is
  // prepared as its pieces are read.
  w.nextPrintable = !w.nextLong && AllPrintable(w.NextLine, w.eightBitText);
  if (!w.nextPrintable && !w.nextLong) {
    if (settings.TabStops > 0)
      ExpandTabStops(w.NextLine, settings.TabStops, w.tabSpare);
    else
      ExpandTabs(w.NextLine, settings.TabSize);
    DropTrailingReturns(w.NextLine);
  }
  if (!w.LineNumPrefix.empty()) w.LineNumPrefix.clear();
  if (settings.AddLineNums && w.NextLine != "\f") w.LineNumPrefix = LineNumberPrefix(++w.LineNum);
}

void PageEngine::TransformLine() {
  LineWindow& w = window_;
  LineText& line = w.CurLine;
  if (line.formFeed) return;
  if (line.stream) {
    // A line in pieces is filtered as they are read; its blank runs are
    // shortened by what its count found.
    line.stream->ShortenBlankRuns(geometry_.PageCols);
    line.pending = line.stream->Length();
  } else {
    line.Flatten();
    if (!settings_.Ascii8 && !line.printable) FilterCharacters(line.bytes, w.eightBitText);
    if (settings_.TwoBlankChars && line.bytes.size() > static_cast<size_t>(geometry_.PageCols))
      ShortenBlankRuns(line.bytes, static_cast<size_t>(geometry_.PageCols));
  }
  if (settings_.TwoBlankLines && IsBlank(line) && w.NextLineBlank()) {
    w.SkipLine = 1;
    return;
  }
  if (layout_.UnderlineState == 1) {
    layout_.UnderlineState = 0;
    if (IsBlank(line)) {
      w.SkipLine = 1;
      return;
    }
  }
  w.prevLineDue = true;
}

}  // namespace vorlane
