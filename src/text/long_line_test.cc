#include "text/long_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/code_pages.h"
#include "run/blanks.h"
#include "text/character_table.h"
#include "text/engine_test_util.h"
#include "text/line_transform.h"
#include "text/text_decoder.h"
#include "text/text_stream.h"

namespace vorlane {
namespace {

using testing::Engine;

// Text of the shapes that matter to a line in pieces: words, runs of blanks
// of every length, tabs, carriage returns, controls and 8-bit bytes, form
// feeds, and long runs of what the end trim drops, at the ends of lines and
// of the file.
std::string RandomText(std::mt19937& random) {
  static const std::string kPieces[] = {
      "word",
      "a",
      "longerword",
      " ",
      "  ",
      "        ",
      "x",
      "ab",
      "\t",
      "\t\t",
      "\r",
      "\r\n",
      "\n",
      "\n\n",
      "\f",
      "\x01",
      "\x7f",
      "\x1a",
      std::string(1, '\0'),
      "\xe9",
      "\xa0",
      "x\r \r",
      "\xc3\xa9",
      "\xe2\x94\x82",
  };
  std::string text;
  const int lines = 1 + static_cast<int>(random() % 6);
  for (int l = 0; l < lines; ++l) {
    const int shape = static_cast<int>(random() % 6);
    if (shape == 0) text.append(random() % 200, ' ');  // a deep indentation
    // Plain lines (words and blanks) of up to some 40 KB, or lines of every piece.
    const bool plain = random() % 2 == 0;
    const size_t length = random() % 3 == 0 ? random() % 20 : random() % (plain ? 40000 : 600);
    for (size_t end = text.size() + length; text.size() < end;) {
      text += kPieces[plain ? random() % 8 : random() % std::size(kPieces)];
    }
    if (shape == 1) text.append(random() % 300, ' ');  // trailing blanks
    if (shape == 2) text += std::string(random() % 4, '\t') + "\r";
    if (shape == 3) text.append(random() % 400, '\n');  // a long run of empty lines
    if (shape == 4) text += std::string(random() % 300, '\0') + "\x1a \r";
    text += random() % 5 == 0 ? "\f" : "\n";
  }
  if (random() % 2) text.append(random() % 700, "\n \f\r\x1a"[random() % 5]);  // the end trim's run
  return text;
}

// Options that change how a line is taken and placed.
void RandomOptions(std::mt19937& random, Settings& o) {
  o.TabSize = static_cast<int>(random() % 10);
  o.TabStops = random() % 3 == 0 ? 1 + static_cast<int>(random() % 16) : 0;
  o.Ascii8 = random() % 4 == 0;
  o.TwoBlankChars = random() % 2;
  o.TwoBlankLines = random() % 3 == 0;
  o.Blank2Underline = random() % 3 == 0;
  o.AddLineNums = random() % 3 == 0;
  o.WidthPages = 1 + static_cast<int>(random() % 2);
  o.WidthCols = 60 + static_cast<int>(random() % 60);
  o.DepthLines = 20 + static_cast<int>(random() % 30);
  o.HdrFmt = random() % 3 == 0 ? 1 : 0;
  o.JoinPages = random() % 5 == 0;
}

// The print of texts with lines held whole, and with every line longer than
// bound [bytes] taken in pieces, read in blocks of block [bytes].
std::string Printed(const std::vector<std::string>& texts, const Settings& options, int64_t bound,
                    int64_t block, bool readOnce, int codePage) {
  Engine e;
  e.settings = options;
  e.readOnce = readOnce;
  CharacterTable table(SystemCodePages(), 850);
  std::optional<TextDecoder> decoder;
  if (codePage) {
    decoder.emplace(codePage, table);
    e.decoder = &*decoder;
  }
  e.engine.reader().file().longLineBytes = bound;
  e.engine.reader().file().blockBytes = block;
  try {
    return e.Print(texts);
  } catch (const std::runtime_error&) {
    return "read failed: " + std::to_string(e.engine.ReadError());
  }
}

TEST(LongLine, PlacedAsIfHeldWhole) {
  std::mt19937 random(20240315);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> texts;
    for (int f = 1 + static_cast<int>(random() % 2); f > 0; --f)
      texts.push_back(RandomText(random));
    Settings options;
    RandomOptions(random, options);
    // Converted text is read once, as standard input is: through the spool.
    const int codePage = round % 5 == 0 ? kUtf8CodePage : round % 5 == 1 ? 437 : 0;
    const bool readOnce = round % 3 == 0;
    std::string whole;
    try {
      whole = Printed(texts, options, int64_t{1} << 30, int64_t{1} << 17, false, codePage);
    } catch (const std::invalid_argument&) {
      continue;  // settings that validation refuses
    }
    for (int64_t bound : {1, 7, 40, 333}) {
      const int64_t block = 1 + static_cast<int64_t>(random() % 97);
      ASSERT_EQ(Printed(texts, options, bound, block, readOnce, codePage), whole)
          << "round " << round << ", lines over " << bound << " bytes in pieces, blocks of "
          << block << (readOnce ? ", read once" : "") << ", code page " << codePage;
    }
  }
}

// One line both ways: taken whole by the transform's own steps, and counted
// and read again by LongLine. Every prefix rule meets every byte here: tabs
// that make no blanks (TabSize 0), trailing CRs behind tabs, the filter's
// drops, and a file's end trim ending inside the line.
TEST(LongLine, CountsAndTextAreThoseOfTheLineHeldWhole) {
  std::mt19937 random(99);
  const char alphabet[] = {'a', 'b', ' ', ' ', '\t', '\r', '\0', '\x1a', '\x01', '\xe9', '\xa0'};
  for (int round = 0; round < 20000; ++round) {
    std::string raw;
    for (size_t n = random() % 24; n > 0; --n) raw += alphabet[random() % sizeof alphabet];
    const bool trimmed = random() % 3 == 0;  // the file's text ends inside the line
    const bool last = trimmed || random() % 3 == 0;
    Engine e;
    e.settings.TabSize = static_cast<int>(random() % 4);
    e.settings.TabStops = random() % 3 == 0 ? 1 + static_cast<int>(random() % 5) : 0;
    e.settings.Ascii8 = random() % 4 == 0;
    e.settings.TwoBlankChars = random() % 2;
    e.settings.WidthCols = 27 + static_cast<int>(random() % 4);
    e.Derive();
    const bool eightBit = random() % 3 == 0;
    LineWindow& w = e.engine.window();
    w.eightBitText = eightBit;

    std::string whole = raw;
    if (trimmed) {
      while (!whole.empty() &&
             std::string_view(" \r\x1a\0", 4).find(whole.back()) != std::string::npos)
        whole.pop_back();
    }
    w.NextLine = whole;
    PrepareNextLine(w, e.settings);
    const bool preparedBlank = IsBlank(w.NextLine);
    if (!last) StripTrailingBlanks(w.NextLine);
    w.CurLine = w.NextLine;
    e.engine.TransformLine();
    const std::string placed = w.CurLine.str();

    MemorySource source(raw);
    TextStream text;
    const SpoolMaker maker = MakeMemorySpool;
    text.Open(source, nullptr, maker);
    LongLine line;
    line.Begin(0, e.settings, eightBit, text);
    for (size_t at = 0; at < raw.size();) {  // in pieces of any size
      const size_t n = std::min(raw.size() - at, size_t{1} + random() % 9);
      line.Scan(std::string_view(raw).substr(at, n));
      at += n;
    }
    line.End(trimmed);
    const std::string name = "round " + std::to_string(round);
    ASSERT_EQ(line.PreparedBlank(), preparedBlank) << name;
    line.Settle(last);
    line.ShortenBlankRuns(e.geometry.PageCols);
    std::string given;
    line.Next(given, 1000);
    ASSERT_EQ(given, placed) << name;
    ASSERT_EQ(line.Length(), placed.size()) << name;
    ASSERT_EQ(line.Indent(), std::min(placed.find_first_not_of(' '), placed.size())) << name;
    ASSERT_EQ(line.Blank(), IsBlank(placed)) << name;
    ASSERT_EQ(line.Error(), 0) << name;
  }
}

TEST(LongLine, MemoryStaysBoundedWhateverTheShape) {
  const size_t big = size_t{6} << 20;  // [bytes], more than any buffer may hold
  std::string words;
  while (words.size() < big) words += "alpha beta  gamma\tdelta ";
  const std::string cases[] = {
      words,                                   // one line of words
      "A\n" + std::string(big, '\n') + "B\n",  // empty lines that the end trim may drop
      "A\n" + std::string(big, '\0'),          // a sparse file's zeros at its end
      std::string(big, ' ') + "x" + std::string(big, '\r') + "\ny",
  };
  for (const std::string& text : cases) {
    for (bool readOnce : {false, true}) {
      Engine e;
      e.settings.TwoBlankChars = 1;
      e.readOnce = readOnce;
      e.Print({text});
      const size_t limit = size_t{4} << 20;
      EXPECT_LT(e.engine.reader().file().LineBuffer.capacity(), limit) << text.substr(0, 8);
      EXPECT_LT(e.engine.window().CurLine.bytes.capacity(), limit) << text.substr(0, 8);
      EXPECT_LT(e.engine.window().NextLine.capacity(), limit) << text.substr(0, 8);
      EXPECT_LT(e.engine.window().PrevLine.capacity(), limit) << text.substr(0, 8);
    }
  }
}

}  // namespace
}  // namespace vorlane
