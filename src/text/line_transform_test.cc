#include "text/line_transform.h"

#include <gtest/gtest.h>

#include "text/engine_test_util.h"

namespace vorlane {
namespace {

using testing::Engine;

TEST(PrepareNextLine, TabsAndCarriageReturns) {
  struct Case {
    const char* in;
    int tabSize;
    const char* out;
  };
  const Case cases[] = {
      {"a\tb", 4, "a    b"},  // no tab stops: always TabSize blanks
      {"abc\tb", 4, "abc    b"},
      {"\t\ta", 2, "    a"},
      {"a\tb", 0, "ab"},
      {"\t", 3, "   "},
      // Tabs counted a word at a time: on and across the eight-byte steps.
      {"0123456\t89abcdef\t\tx", 2, "0123456  89abcdef    x"},
      {"\t\t\t\t\t\t\t\t\t", 1, "         "},
      {"\x89\t\xe9" "abcdefgh\t", 3, "\x89   \xe9" "abcdefgh   "},
      {"text\r \r", 2, "text"},  // CR, blank, CR all go
      {"a\rb", 2, "a\rb"},       // an inner CR stays for the filter
      {"\r", 2, ""},
      {"\r\r", 2, ""},
      {"ab  \r", 2, "ab"},
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.TabSize = c.tabSize;
    e.engine.window().NextLine = c.in;
    PrepareNextLine(e.engine.window(), e.settings);
    EXPECT_EQ(e.engine.window().NextLine, c.out) << c.in;
  }
}

TEST(PrepareNextLine, TabStops) {
  struct Case {
    const char* in;
    int stops;
    const char* out;
  };
  const Case cases[] = {
      {"a\tb", 8, "a       b"},  // to the next multiple of 8
      {"1234567\tb", 8, "1234567 b"},
      {"12345678\tb", 8, "12345678        b"},  // at a stop: a whole step
      {"\t\tx", 4, "        x"},
      {"ab\tc\td", 3, "ab c  d"},
      {"a\tb", 1, "a b"},
      {"\t", 16, "                "},
      {"no tab", 5, "no tab"},
      {"\x89\ta\rb\tc", 4, "\x89   a\rb c"},  // every byte is a column, control or not
      {"x\t\r", 8, "x"},  // a trailing CR takes the blanks before it along
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.TabSize = 2;
    e.settings.TabStops = c.stops;
    e.engine.window().NextLine = c.in;
    PrepareNextLine(e.engine.window(), e.settings);
    EXPECT_EQ(e.engine.window().NextLine, c.out) << c.in << " /TT" << c.stops;
  }
}

TEST(PrepareNextLine, LineNumberPrefix) {
  EXPECT_EQ(LineNumberPrefix(1), "001 ");
  EXPECT_EQ(LineNumberPrefix(42), "042 ");
  EXPECT_EQ(LineNumberPrefix(123), "123 ");
  EXPECT_EQ(LineNumberPrefix(1234), "1234 ");
  EXPECT_EQ(LineNumberPrefix(32768), "32768 ");  // widened: numbering continues
  EXPECT_EQ(LineNumberPrefix(100000), "100000 ");

  Engine e;
  e.settings.AddLineNums = 1;
  e.engine.window().NextLine = "\f";
  PrepareNextLine(e.engine.window(), e.settings);
  EXPECT_EQ(e.engine.window().LineNumPrefix, "");  // form-feed lines are not numbered
  EXPECT_EQ(e.engine.window().LineNum, 0);
  e.engine.window().NextLine = "x";
  PrepareNextLine(e.engine.window(), e.settings);
  EXPECT_EQ(e.engine.window().LineNumPrefix, "001 ");
}

// TransformLine on CurLine alone, the look-ahead given.
std::string Transform(Engine& e, const std::string& line, const std::string& next = "next") {
  e.engine.window().CurLine = line;
  e.engine.window().NextLine = next;
  e.engine.window().SkipLine = 0;
  e.engine.TransformLine();
  return e.engine.window().SkipLine ? "<skipped>" : e.engine.window().CurLine.str();
}

TEST(TransformLine, CharacterFilter) {
  Engine e;
  EXPECT_EQ(Transform(e, "a\rb\x1b[1m\x1a\x7f" + std::string(1, '\0') + "c"), "ab[1mc");
  EXPECT_EQ(Transform(e, "\xa0x\x8d\xff\xc1"), " xA");  // high bit dropped, then controls
  e.settings.Ascii8 = 1;
  EXPECT_EQ(Transform(e, "a\x1b[1m\xff\r"), "a\x1b[1m\xff\r");
}

TEST(TransformLine, CharacterFilterAtEveryPosition) {
  // Plain text is recognised in blocks of bytes: a byte outside 32..126 must
  // be caught in every place of a block and of the tail, for short lines too.
  Engine e;
  for (size_t length : {7, 19, 40}) {
    for (size_t at = 0; at < length; ++at) {
      for (int c : {0, 9, 31, 127, 128, 141, 159, 255}) {  // all removed
        std::string line(length, 'x');
        line[at] = static_cast<char>(c);
        EXPECT_EQ(Transform(e, line), std::string(length - 1, 'x')) << at << " " << c;
      }
      for (int c : {32, 126, 160, 254}) {  // kept, without the high bit
        std::string line(length, 'x');
        line[at] = static_cast<char>(c);
        std::string kept = line;
        kept[at] = static_cast<char>(c & 127);
        EXPECT_EQ(Transform(e, line), kept) << at << " " << c;
      }
    }
  }
}

TEST(TransformLine, ConvertedTextKeepsItsCharactersAndLosesControls) {
  Engine e;
  e.engine.window().eightBitText = true;
  EXPECT_EQ(Transform(e,
                      "\x81"
                      "b\x01\x7f\x9f\r\xff"),
            "\x81"
            "b\x9f\xff");
  e.settings.Ascii8 = 1;
  EXPECT_EQ(Transform(e, "\x81\x1b\r"), "\x81\x1b\r");
  e.settings.Ascii8 = 0;
  // Every place of a block and of the tail, as for 7-bit text.
  for (size_t length : {7, 19, 40}) {
    for (size_t at = 0; at < length; ++at) {
      for (int c : {0, 9, 31, 127}) {  // removed
        std::string line(length, '\x82');
        line[at] = static_cast<char>(c);
        EXPECT_EQ(Transform(e, line), std::string(length - 1, '\x82')) << at << " " << c;
      }
      for (int c : {32, 126, 128, 141, 159, 160, 255}) {  // kept as they are
        std::string line(length, 'x');
        line[at] = static_cast<char>(c);
        EXPECT_EQ(Transform(e, line), line) << at << " " << c;
        line.assign(length, '\x85');  // a high byte whose low bits are a control
        line[at] = static_cast<char>(c);
        EXPECT_EQ(Transform(e, line), line) << at << " " << c;
      }
    }
  }
}

TEST(TransformLine, TwoBlankChars) {
  Engine e;
  e.settings.TwoBlankChars = 1;
  e.geometry.PageCols = 30;
  const std::string b16(16, ' '), b8(8, ' ');
  // The run between c and d shrinks to one blank, the one between b and c
  // loses one blank, then the line fits; indentation and the first run stay.
  EXPECT_EQ(Transform(e, "  a" + b16 + "b" + b8 + "c" + b8 + "d"),
            "  a" + b16 + "b" + std::string(7, ' ') + "c d");
  // Not longer than the page: unchanged.
  EXPECT_EQ(Transform(e, "a    b"), "a    b");
  // Only the indentation is long: nothing to shorten.
  const std::string indented = std::string(25, ' ') + "word another";
  EXPECT_EQ(Transform(e, indented), indented);
  // Still too long after every run is one blank.
  EXPECT_EQ(Transform(e, "x  " + std::string(40, 'y') + "   z"),
            "x " + std::string(40, 'y') + " z");
  e.settings.TwoBlankChars = 0;
  EXPECT_EQ(Transform(e, "x  " + std::string(40, 'y')), "x  " + std::string(40, 'y'));
}

TEST(TransformLine, BlankLinesAndUnderlineState) {
  Engine e;
  EXPECT_EQ(Transform(e, "\f"), "\f");  // left to the form-feed handling
  e.settings.TwoBlankLines = 1;
  EXPECT_EQ(Transform(e, "", "  "), "<skipped>");
  EXPECT_EQ(Transform(e, "", "\f"), "");  // a form-feed line is not blank
  EXPECT_EQ(Transform(e, "", "*** Do NOT Use! (Last Line +1) ***"), "");
  e.settings.TwoBlankLines = 0;
  e.engine.layout().UnderlineState = 1;
  EXPECT_EQ(Transform(e, "  ", "x"), "<skipped>");
  EXPECT_EQ(e.engine.layout().UnderlineState, 0);
  e.engine.layout().UnderlineState = 1;
  EXPECT_EQ(Transform(e, "text"), "text");
  EXPECT_EQ(e.engine.layout().UnderlineState, 0);
}

}  // namespace
}  // namespace vorlane
