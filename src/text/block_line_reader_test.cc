/*
 * Checks the line reader against a naive model that works on 512-byte records and against
 * hand-written expectations. EdgeCases holds the model and the engine to the same expected lines,
 * so the random, long-line and conversion tests can take the model's answer as the right one. Some
 * tests go through the test engine, while others drive a reader and a window directly in order to
 * set a claimed length, a decoder or a failing source. Those direct tests make one priming read
 * first and then collect CurLine until ReaderState reaches 1.
 */
#include "text/block_line_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "host/byte_source.h"
#include "text/engine_test_util.h"

namespace vorlane {
namespace {

using testing::Engine;

// Tabs and trailing CRs as the transform prepares every look-ahead line.
std::string Prepared(std::string line, int tabSize) {
  // Tabs are expanded before the end of the line is examined, so blanks made from a tab count as
  // trailing blanks like any others.
  std::string out;
  for (char c : line) {
    if (c == '\t')
      out.append(static_cast<size_t>(tabSize), ' ');
    else
      out += c;
  }
  // Blanks go only when a CR stood behind them. With a tab size of 2, "b\t\r" becomes "b" while
  // "b\t" stays "b" and two blanks. Stripping those is left to the moment the line becomes
  // current.
  while (!out.empty() && out.back() == '\r') {
    if (out.size() == 1) return "";
    out.pop_back();
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

// The explicit length of 6 is needed because the set starts with a NUL, at which a plain C string
// would end. A tab is not in the set, so a tab at the end of a file survives the trim.
bool EndByte(char c) { return std::string_view("\0\n\f\r\x1a ", 6).find(c) != std::string::npos; }

// The record-by-record reading, step by step, kept naive on purpose: the
// block reader must give exactly these lines. The file's trailing run of
// end bytes is dropped first, and the records are those of what is left.
std::vector<std::string> RecordModel(const std::string& whole, int tabSize = 2) {
  std::string file = whole;
  while (!file.empty() && EndByte(file.back())) file.pop_back();
  const size_t len = file.size();
  // Rounded up, 512 bytes give one record and 513 give two. An empty file still counts as one
  // record, since the LF added to the last record is what yields its single empty line.
  const size_t count = len == 0 ? 1 : (len + 511) / 512;
  size_t recordNo = 0;
  std::string buffer, next = "*** Next Line ***";
  std::vector<std::string> lines;
  bool priming = true;
  while (true) {
    // A record is fetched only while the buffer holds no break, so a line longer than 512 bytes
    // gathers as many records as it needs before it is cut.
    if (buffer.find_first_of("\n\f") == std::string::npos) {
      if (++recordNo > count) {
        // The last line is handed over as it is, without the blank trim that the other lines get
        // when they move from look-ahead to current.
        lines.push_back(next);  // end of file: the look-ahead becomes the last line
        return lines;
      }
      if (recordNo < count) {
        buffer += file.substr(512 * (recordNo - 1), 512);
      } else {
        buffer += file.substr(512 * (recordNo - 1));
        while (!buffer.empty() && EndByte(buffer.back())) buffer.pop_back();
        // The added LF closes the last line, so "abc" without any line end still comes out as a
        // line.
        buffer += '\n';
      }
      continue;
    }
    std::string cur = next;
    while (!cur.empty() && cur.back() == ' ') cur.pop_back();
    // On the first pass cur is the placeholder text, which is no line of the file.
    if (!priming) lines.push_back(cur);
    priming = false;
    size_t lf = buffer.find('\n'), ff = buffer.find('\f');
    // An LF is consumed together with its line. A form feed is a line of its own, so text in front
    // of it is cut off first and the form feed stays in the buffer for the next pass: "A\fB" gives
    // "A", then "\f", then "B".
    if (lf != std::string::npos && (ff == std::string::npos || ff > lf)) {
      next = buffer.substr(0, lf);
      buffer.erase(0, lf + 1);
    } else if (ff == 0) {
      next = "\f";
      buffer.erase(0, 1);
    } else {
      next = buffer.substr(0, ff);
      buffer.erase(0, ff);
    }
    next = Prepared(next, tabSize);
  }
}

// Line lengths and a checksum: readable when long lines differ.
std::string Summary(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    size_t sum = 0;
    // Taking the bytes as unsigned keeps the sum the same whether or not char is signed; overflow
    // merely wraps.
    for (unsigned char c : line) sum = sum * 31 + c;
    out += std::to_string(line.size()) + ":" +
           (line.size() <= 12 ? line : std::to_string(sum % 100000)) + " ";
  }
  return out;
}

// Cases with a NUL inside give the string length explicitly, as otherwise the text would stop at
// the NUL.
TEST(BlockLineReader, EdgeCases) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // "A\n" and 510 blanks fill exactly one record, so the LF that follows is the first byte of the
  // second one.
  const std::string blanks510(510, ' ');
  const Case cases[] = {
      {"empty file", "", {""}},
      {"only trimmed bytes", std::string("  \r\n\f\0\x1a\n", 8), {""}},
      {"A LF B LF", "A\nB\n", {"A", "B"}},
      {"no line end at all", "abc", {"abc"}},
      {"CR LF: the CR goes", "A\r\nB\r\n", {"A", "B"}},
      {"lone CR does not end a line", "A\rB\n", {"A\rB"}},
      {"LF CR puts the CR at the start of the next line", "A\n\rB", {"A", "\rB"}},
      {"form feed inside a line makes three lines", "A\fB", {"A", "\f", "B"}},
      {"form feed then CR LF gives an empty line", "A\n\f\r\nB", {"A", "\f", "", "B"}},
      {"trailing form feeds and Ctrl-Z dropped", "A\nB\f\f\x1a\x1a", {"A", "B"}},
      {"Ctrl-Z followed by text stays",
       "A\x1a"
       "B\n",
       {"A\x1a"
        "B"}},
      {"trailing blanks of inner lines go", "A  \nB", {"A", "B"}},
      {"512 bytes are one record", std::string(511, 'x') + "\n", {std::string(511, 'x')}},
      {"513 bytes are two records", std::string(511, 'x') + "\ny", {std::string(511, 'x'), "y"}},
      // The whole trailing run goes, not only the part in the last record.
      {"blank lines before the last record go", "A\n" + blanks510 + "\n" + std::string(100, ' '),
       {"A"}},
      {"blank line inside the last record goes", "A\n   \n  ", {"A"}},
      {"1030 form feeds after the text", "A\n" + std::string(1030, '\f'), {"A"}},
      {"a run of every end byte over three records",
       "A\fB" + std::string(600, '\0') + std::string(600, '\f') + "\r\n\x1a ",
       {"A", "\f", "B"}},
      {"a blank line before text stays", "A\n" + blanks510 + "\n" + std::string(100, ' ') + "B",
       {"A", "", std::string(100, ' ') + "B"}},
  };
  for (const Case& c : cases) {
    Engine e;
    EXPECT_EQ(e.ReadLines(c.bytes), c.lines) << c.name;
    EXPECT_EQ(RecordModel(c.bytes), c.lines) << c.name << " (model)";
  }
}

TEST(BlockLineReader, MatchesRecordReadingOnRandomFiles) {
  // The seed is fixed, so a round number in a failure message leads back to the same file.
  std::mt19937 random(12345);
  // A char array without a terminator, so its sizeof is the number of choices. The blank is listed
  // twice to come up twice as often.
  const char alphabet[] = {'a', 'b', ' ', ' ', '\n', '\f', '\r', '\0', '\x1a', '\t'};
  // Small read blocks put block boundaries everywhere, also inside records.
  const int64_t blocks[] = {1, 7, 511, 512, 700, 1 << 20};
  // Six block sizes share the 600 rounds, 100 each. Files have up to 1799 bytes, which makes at
  // most four records.
  for (int round = 0; round < 600; ++round) {
    size_t len = random() % 1800;
    std::string file;
    for (size_t i = 0; i < len; ++i) {
      // Long trimmable tails across record boundaries are the interesting part.
      bool tail = i > len / 2 && random() % 4 != 0;
      // In the second half of the file, three bytes out of four on average are drawn from four end
      // bytes. The rest come from the whole alphabet, so text can still turn up behind a long run
      // and force the reader to keep that run.
      file += tail ? "\n \f\r"[random() % 4] : alphabet[random() % sizeof alphabet];
    }
    Engine e;
    e.engine.reader().file().blockBytes = blocks[round % 6];
    ASSERT_EQ(Summary(e.ReadLines(file)), Summary(RecordModel(file))) << "round " << round;
  }
}

TEST(BlockLineReader, LongLinesAcrossBlocks) {
  // The lines span several records. In the third case 2045 letters and three form feeds fill four
  // records exactly (2048 bytes), so the z opens the fifth. The last case is nothing but end bytes
  // after the a, and must give one line.
  const std::string cases[] = {
      std::string(5000, 'x') + "\n" + std::string(300, ' ') + "\n" + std::string(700, ' '),
      std::string(3000, 'x') + "\n\n" + std::string(4000, ' '),
      std::string(2045, 'y') + "\f\f\f" + "z\n",
      "a\n" + std::string(6000, ' ') + "\n ",
  };
  for (const std::string& file : cases) {
    // The two small sizes split the long lines over many blocks, while the largest holds each of
    // these files whole.
    for (int64_t block : {int64_t{100}, int64_t{1000}, int64_t{1} << 20}) {
      Engine e;
      e.engine.reader().file().blockBytes = block;
      EXPECT_EQ(Summary(e.ReadLines(file)), Summary(RecordModel(file))) << block;
    }
  }
}

// Follows the window call by call: each call moves the look-ahead into CurLine and cuts a new
// look-ahead, so CurLine runs one line behind the cutting.
TEST(BlockLineReader, WindowAndCountersAfterEachCall) {
  Engine e;
  e.Open("A.TXT", "A\fB");
  LineWindow& w = e.engine.window();
  EXPECT_EQ(w.ReaderState, -1);
  EXPECT_EQ(w.NextLine, "*** Next Line ***");
  EXPECT_EQ(w.PrevLine, "*** Previous Line ***");
  EXPECT_EQ(e.engine.page().PageRow, 999);
  e.engine.ReadNextLine();  // priming: the sentinel becomes current
  EXPECT_EQ(w.CurLine.str(), "*** Next Line ***");
  EXPECT_EQ(w.NextLine, "A");
  // The priming read leaves the state at -1, so the state alone does not tell whether that read
  // has been made.
  EXPECT_EQ(w.ReaderState, -1);
  // The first of these two calls makes A current, the second the form feed that was cut off behind
  // it.
  e.engine.ReadNextLine();
  e.engine.ReadNextLine();
  EXPECT_EQ(w.CurLine.str(), "\f");
  e.engine.ReadNextLine();
  EXPECT_EQ(w.CurLine.str(), "B");
  // State 1 comes together with the last line, not one call after it. A loop must therefore use
  // CurLine before it tests the state.
  EXPECT_EQ(w.ReaderState, 1);
  EXPECT_EQ(w.NextLine, "*** Do NOT Use! (Last Line +1) ***");
  EXPECT_EQ(e.engine.counters().PlainLineCount, 2);  // the sentinel and A; B is not counted
  EXPECT_EQ(e.engine.counters().FormFeedCount, 1);
}

TEST(BlockLineReader, LongestStretchBetweenFormFeeds) {
  // Builds the text with a form feed between pages and none after the last, so n pages give n - 1
  // form feeds.
  auto pages = [](std::vector<int> lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += '\f';
      for (int n = 0; n < lines[i]; ++n) text += "line\n";
    }
    return text;
  };
  struct Case {
    std::vector<int> pages;
    long plain, formFeeds, longest;
  } cases[] = {
      {{60, 50, 40}, 150, 2, 60},
      {{3, 1}, 4, 1, 3},  // the look-ahead placeholder is no line of the first page
      {{1, 3}, 4, 1, 3},  // the last line is one of the last page
      {{5}, 5, 0, 5},
      {{1}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    Engine e;
    e.ReadLines(pages(c.pages));
    const ReaderCounters& n = e.engine.counters();
    // The count takes in the placeholder and leaves out the last line. The two cancel out, so the
    // total equals the lines written: 60 + 50 + 40 = 150.
    EXPECT_EQ(n.PlainLineCount, c.plain) << c.pages.size() << " pages, the first " << c.pages[0];
    EXPECT_EQ(n.FormFeedCount, c.formFeeds);
    EXPECT_EQ(n.MaxLinesSinceFF, c.longest) << c.pages.size() << " pages, the first " << c.pages[0];
  }
}

// The tab is no end byte, so the end trim stops at it and it becomes three blanks. Line a loses
// its blanks on becoming current, but the last line does not pass through that trim.
TEST(BlockLineReader, LastLineKeepsBlanksFromATrailingTab) {
  Engine e;
  e.settings.TabSize = 3;
  EXPECT_EQ(e.ReadLines("a\t\nb\t"), (std::vector<std::string>{"a", "b   "}));
}

// The length given at open may be too small, too large or zero. The lines must follow from the
// bytes the source delivers, so the claim may not serve as the end of the file.
TEST(BlockLineReader, FileEndsWhereReadingFindsNoMoreWhateverItsClaimedLength) {
  const std::string big = "A\n" + std::string(300000, 'x') + "\nB\n\f\n";
  struct Case {
    const char* name;
    std::string bytes;
    int64_t claimed;  // [bytes] the length at open
    std::vector<std::string> lines;
  } cases[] = {
      {"a file in /proc claims 0 bytes", "A\nB\n", 0, {"A", "B"}},
      {"a file that shrank", "A\nB\n", 5004, {"A", "B"}},
      {"a file that grew", "A\nB\n", 3, {"A", "B"}},
      {"a file that grew by many blocks", big, 5, {"A", std::string(300000, 'x'), "B"}},
      {"nothing where 0 bytes are claimed", "", 0, {""}},
  };
  for (const Case& c : cases) {
    Settings settings;
    LineWindow window;
    BlockLineReader reader(settings, window, nullptr);
    MemorySource file(c.bytes, c.claimed);
    reader.Open(file);
    std::vector<std::string> lines;
    // The priming read stands outside the loop because it only puts the placeholder into CurLine.
    ASSERT_EQ(reader.ReadNextLine(), 0);
    // The line is stored before the state is tested, so the last line is included and an empty
    // file still yields one empty line.
    do {
      ASSERT_EQ(reader.ReadNextLine(), 0);
      lines.push_back(window.CurLine.str());
    } while (window.ReaderState < 1);
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// Lines CurLine takes when the reader converts bytes in blocks of blockBytes.
std::vector<std::string> DecodedLines(const std::string& bytes, int codePage, int64_t blockBytes,
                                      CharacterTable& table) {
  Settings settings;
  LineWindow window;
  BlockLineReader reader(settings, window, nullptr);
  // Set before Open, so that the first block is already read at this size.
  reader.file().blockBytes = blockBytes;
  MemorySource file(bytes);
  TextDecoder decoder(codePage, table);
  reader.Open(file, &decoder);
  EXPECT_TRUE(window.eightBitText);
  std::vector<std::string> lines;
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns one.
  EXPECT_EQ(reader.ReadNextLine(), 0);
  do {
    EXPECT_EQ(reader.ReadNextLine(), 0);
    lines.push_back(window.CurLine.str());
  } while (window.ReaderState < 1);
  return lines;
}

TEST(BlockLineReader, ConvertedTextIsCutAsItsBytesWouldBe) {
  // Characters of one to four bytes, ill-formed bytes, breaks and end bytes:
  // converted in blocks of any size, the text is cut as if converted whole.
  const std::string pieces[] = {"a",        " ",        "\n",           "\f",
                                "\r",       "\xc3\xbc", "\xe2\x94\x82", "\xf0\x9f\x98\x80",
                                "\xe2\x82", "\xff",     "\xef\xbb\xbf"};
  std::mt19937 random(7);
  // A printer page gives a character the same bytes whenever it is met, so one table can serve the
  // whole conversion and every block size without the order of use changing the result.
  CharacterTable table(SystemCodePages(), 437);
  for (int round = 0; round < 300; ++round) {
    std::string file;
    for (size_t n = random() % 60; n > 0; --n) file += pieces[random() % std::size(pieces)];
    std::string text;  // converted whole
    TextDecoder whole(kUtf8CodePage, table);
    // The expected text is converted in one call, then Finish deals with a sequence that the end
    // of the file cut off. The pieces contain no tab, so the model's tab size has no effect.
    whole.Decode(file, text);
    whole.Finish(text);
    const std::vector<std::string> want = RecordModel(text);
    // Blocks of one to three bytes split every four-byte character. A file has at most 59 pieces
    // of four bytes, 236 in all, so 4096 takes it in one block.
    for (int64_t block : {1, 2, 3, 5, 4096}) {
      ASSERT_EQ(Summary(DecodedLines(file, kUtf8CodePage, block, table)), Summary(want))
          << "round " << round << ", blocks of " << block;
    }
  }
}

TEST(BlockLineReader, ConvertedTextEnds) {
  CharacterTable table(SystemCodePages(), 437);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a sequence cut off by the end is one '?'", "K\xc3\xb6ln\n\xc3", {"K\x94ln", "?"}},
      {"the trailing run after it still goes", "ab\xe2\x94\n\n\f  ", {"ab?"}},
      {"a byte-order mark alone is an empty text", "\xef\xbb\xbf\n\n", {""}},
      {"only at the start is it dropped",
       "\xef\xbb\xbf"
       "a\n\xef\xbb\xbf"
       "b",
       {"a", "?b"}},
  };
  // Blocks of two bytes cut the sequences apart: K and 0xC3 arrive in one block and 0xB6 in the
  // next, and the byte-order mark loses its third byte to the second block.
  for (const Case& c : cases)
    EXPECT_EQ(DecodedLines(c.bytes, kUtf8CodePage, 2, table), c.lines) << c.name;
}

TEST(BlockLineReader, ReadErrorIsReturnedAndPollsComeFirst) {
  Settings settings;
  LineWindow window;
  int polls = 0;
  BlockLineReader reader(settings, window, [&polls] { ++polls; });
  MemorySource file("A\nB\n");
  file.failWith = 57;
  reader.Open(file);
  // The priming call already needs text for the look-ahead, so the failure shows on the very first
  // call, with the source's own number.
  EXPECT_EQ(reader.ReadNextLine(), 57);
  // The abort is served before the read, and again before its failure is
  // told: Ctrl+C ends a read that waits on a pipe, and is no read error.
  EXPECT_EQ(polls, 2);
}

}  // namespace
}  // namespace vorlane
