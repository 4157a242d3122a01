#include "text/line_transform.h"

#include <cstring>

namespace vorlane {
namespace {

// Every tab becomes TabSize blanks wherever it stands (no tab stops).
void ExpandTabs(std::string& line, int tabSize) {
  if (std::memchr(line.data(), '\t', line.size()) == nullptr) return;
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (c == '\t')
      out.append(static_cast<size_t>(tabSize), ' ');
    else
      out += c;
  }
  line.swap(out);
}

void DropTrailingReturns(std::string& line) {
  while (!line.empty() && line.back() == '\r') {
    if (line.size() == 1) {
      line.clear();
      break;
    }
    line.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
}

// Seven-bit printable text only: the high bit goes, then controls and DEL go.
void FilterCharacters(std::string& line) {
  size_t out = 0;
  for (char ch : line) {
    unsigned c = static_cast<unsigned char>(ch);
    if (c > 127) c -= 128;
    if (c < 32 || c == 127) continue;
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
  size_t cur = len;
  size_t first = len;  // smallest k whose pair was tested
  for (size_t k = len; indent + cur > pageCols;) {
    if (k < 3) break;  // k - 1 < 2
    --k;
    if (t[k - 1] == ' ' && t[k] == ' ') --cur;
    first = k;
  }
  if (cur == len) return;
  std::string out;
  out.reserve(indent + cur);
  out.append(line, 0, indent + first);
  for (size_t j = first; j < len; ++j) {  // t[j] is character j + 1
    if (t[j - 1] == ' ' && t[j] == ' ') continue;
    out += t[j];
  }
  line.swap(out);
}

}  // namespace

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool IsBlank(const LineText& line) {
  return IsBlank(std::string_view(line.bytes).substr(line.start));
}

std::string LineNumberPrefix(long lineNum) {
  std::string prefix = std::to_string(lineNum) + " ";
  if (prefix.size() < 4) prefix.insert(0, 4 - prefix.size(), '0');
  return prefix;
}

void PrepareNextLine(RunState& s) {
  LineWindow& w = s.window;
  ExpandTabs(w.NextLine, s.settings.TabSize);
  DropTrailingReturns(w.NextLine);
  w.LineNumPrefix.clear();
  if (s.settings.AddLineNums && w.NextLine != "\f") w.LineNumPrefix = LineNumberPrefix(++w.LineNum);
}

void TransformLine(RunState& s) {
  LineWindow& w = s.window;
  LineText& line = w.CurLine;
  if (line.formFeed) return;
  line.Flatten();
  if (!s.settings.Ascii8) FilterCharacters(line.bytes);
  if (s.settings.TwoBlankChars && line.bytes.size() > static_cast<size_t>(s.geometry.PageCols))
    ShortenBlankRuns(line.bytes, static_cast<size_t>(s.geometry.PageCols));
  if (s.settings.TwoBlankLines && IsBlank(line) && IsBlank(w.NextLine)) {
    s.run.SkipLine = 1;
    return;
  }
  if (s.layout.UnderlineState == 1) {
    s.layout.UnderlineState = 0;
    if (IsBlank(line)) {
      s.run.SkipLine = 1;
      return;
    }
  }
  w.PrevLine = line.bytes;
}

}  // namespace vorlane
