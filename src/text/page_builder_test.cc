#include <gtest/gtest.h>

#include <algorithm>

#include "text/engine_test_util.h"
#include "text/page_engine.h"

namespace vorlane {
namespace {

using testing::Engine;
using testing::Lf;

std::string B(size_t n) { return std::string(n, ' '); }

// One file printed on one-page leaves of PageCols columns, header format 0.
std::string PrintNarrow(Engine& e, const std::string& text, int pageCols = 30) {
  e.settings.WidthCols = pageCols;
  return Lf(e.Print({text}));
}

TEST(PlaceLine, WorkedExample) {
  Engine e;
  EXPECT_EQ(PrintNarrow(e, "    The quick brown fox jumps over the lazy dog again and again"),
            "    The quick brown fox jumps\n"
            "    over the lazy dog again\n" +
                B(21) + "and again\n\f");
}

TEST(PlaceLine, CutSearch) {
  struct Case {
    const char* name;
    std::string line;
    std::string rows;
  };
  const std::string x30(30, 'x');
  const Case cases[] = {
      {"exactly PageCols fits", x30, x30 + "\n"},
      {"blank at PageCols + 1: cut after PageCols", x30 + " yy", x30 + "\n" + B(28) + "yy\n"},
      {"long word: hard cut", std::string(45, 'x'),
       x30 + "\n" + B(15) + std::string(15, 'x') + "\n"},
      {"blank in the first third is not used", std::string(9, 'a') + " " + std::string(40, 'b'),
       std::string(9, 'a') + " " + std::string(20, 'b') + "\n" + B(10) + std::string(20, 'b') +
           "\n"},
      {"blank just past the first third is used", std::string(10, 'a') + " " + std::string(40, 'b'),
       std::string(10, 'a') + "\n" + std::string(30, 'b') + "\n" + B(20) + std::string(10, 'b') +
           "\n"},
      {"blanks only in the indentation: hard cut", B(5) + std::string(40, 'x'),
       B(5) + std::string(25, 'x') + "\n" + B(15) + std::string(15, 'x') + "\n"},
      {"empty line is one empty row", "a\n\nb", "a\n\nb\n"},
      {"blank trailing rows are not written", "", ""},
  };
  for (const Case& c : cases) {
    Engine e;
    EXPECT_EQ(PrintNarrow(e, c.line), c.rows + "\f") << c.name;
  }
}

TEST(PlaceLine, CutSearchAtTheEdges) {
  struct Case {
    const char* name;
    int pageCols;
    std::string line, rows;
  };
  const std::string a8(8, 'a'), a9(9, 'a'), x10(10, 'x');
  const Case cases[] = {
      // 28 columns: a third is 9.33, so a blank at 10 is used and one at 9 is not.
      {"blank just above a fractional third", 28, a9 + " " + std::string(30, 'b'),
       a9 + "\n" + std::string(28, 'b') + "\n" + B(26) + "bb\n"},
      {"blank at a fractional third", 28, a8 + " " + std::string(30, 'b'),
       a8 + " " + std::string(19, 'b') + "\n" + B(17) + std::string(11, 'b') + "\n"},
      {"rest of exactly PageCols is not right-aligned", 30, x10 + " " + std::string(30, 'y'),
       x10 + "\n" + std::string(30, 'y') + "\n"},
      {"rest of PageCols - 1 gets one blank", 30, x10 + " " + std::string(29, 'y'),
       x10 + "\n" + B(1) + std::string(29, 'y') + "\n"},
  };
  for (const Case& c : cases) {
    Engine e;
    EXPECT_EQ(PrintNarrow(e, c.line, c.pageCols), c.rows + "\f") << c.name;
  }
}

TEST(PlaceLine, NumberedLineIsCutPastItsPrefix) {
  Engine e;
  e.settings.AddLineNums = 1;
  // 27 characters and the prefix "001 " make 31.
  EXPECT_EQ(PrintNarrow(e, std::string(27, 'x') + "\nb"),
            "001 " + std::string(26, 'x') + "\n" + B(29) + "x\n002 b\n\f");
}

TEST(PlaceLine, ContinuationIndentationIsAtMostTwoThirdsOfThePage) {
  // The first row keeps the line's own indentation and is cut hard inside
  // it; continuation rows get at most floor(2 x PageCols / 3) blanks and are
  // cut hard only inside those.
  struct Case {
    const char* name;
    int pageCols, tabSize;
    std::string line, rows;
  };
  const Case cases[] = {
      {"words are not chopped into letters", 27, 8, B(24) + "The quick brown fox jumps",
       B(24) + "The\n" + B(18) + "quick\n" + B(18) + "brown fox\n" + B(22) + "jumps\n"},
      {"tabs past the page: hard cut, then the rest whole", 39, 8, "\t\t\t\t\treturn x;",
       "\n" + B(30) + "return x;\n"},
      {"indentation of a whole page still makes progress", 30, 8, B(40) + "xxxxx",
       "\n" + B(25) + "xxxxx\n"},
      {"two thirds: continuation keeps it", 30, 8, B(20) + "aaaa bbbb cccc dddd eeee",
       B(20) + "aaaa bbbb\n" + B(20) + "cccc dddd\n" + B(26) + "eeee\n"},
      {"past two thirds: continuation at two thirds", 30, 8, B(21) + "aaaa bbbb cccc dddd eeee",
       B(21) + "aaaa bbbb\n" + B(20) + "cccc dddd\n" + B(26) + "eeee\n"},
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.TabSize = c.tabSize;
    EXPECT_EQ(PrintNarrow(e, c.line, c.pageCols), c.rows + "\f") << c.name;
  }
}

TEST(PlaceLine, NumberedDeepLineContinuesAtTwoThirds) {
  // The prefix counts as indentation: 16 blanks and "001 " make 20, more than
  // the 18 continuation blanks of a 27-column page.
  Engine e;
  e.settings.AddLineNums = 1;
  EXPECT_EQ(
      PrintNarrow(e, B(16) + "alpha beta gamma delta", 27),
      "001 " + B(16) + "alpha\n" + B(18) + "beta\n" + B(18) + "gamma\n" + B(22) + "delta\n\f");
}

TEST(PlaceLine, CutLineKeepsItsIndentationAcrossAPageTop) {
  Engine e;
  e.settings.HdrFmt = 3;  // its last header row is all blanks
  e.settings.DepthLines = 20;
  std::string text;
  for (int i = 1; i <= 12; ++i) text += "l" + std::to_string(i) + "\n";
  text += "   ";
  for (int i = 1; i <= 20; ++i)
    text += std::string(" word") + (i < 10 ? "0" : "") + std::to_string(i);
  std::string out = PrintNarrow(e, text);
  size_t page2 = out.find('\f') + 1;
  ASSERT_NE(page2, std::string::npos);
  // Page 2: the three header rows, then the rest of the cut line.
  size_t rows = page2;
  for (int i = 0; i < 3; ++i) rows = out.find('\n', rows) + 1;
  EXPECT_EQ(out.substr(rows),
            "    word13 word14 word15\n    word16 word17 word18\n" + B(17) + "word19 word20\n\f");
  EXPECT_NE(out.find("    word10 word11 word12\n\f"), std::string::npos) << out;
}

// Numbered lines from..to, each with its line feed.
std::string Numbers(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += std::to_string(i) + "\n";
  return text;
}

TEST(HandleFormFeeds, PageBreaks) {
  struct Case {
    const char* name;
    std::string text;
    int joinPages, twoBlankForms;
    std::string out;
  };
  // Pages of 20 lines, the fewest a page can have.
  const Case cases[] = {
      {"form feed starts a page", "A\fB", 0, 0, "A\n\fB\n\f"},
      {"page without rows is not written", "A\f\fB", 0, 0, "A\n\fB\n\f"},
      {"form feed first does not leave an empty page", "\fA", 0, 0, "A\n\f"},
      {"join pages ignores form feeds", "A\f\fB", 1, 0, "A\nB\n\f"},
      {"full page starts the next", Numbers(1, 21), 0, 0, Numbers(1, 20) + "\f21\n\f"},
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.JoinPages = c.joinPages;
    e.settings.TwoBlankForms = c.twoBlankForms;
    e.settings.DepthLines = 20;
    EXPECT_EQ(PrintNarrow(e, c.text), c.out) << c.name;
  }
}

// n rows of 30 x's, each with its line feed; as one line, 30 n x's.
std::string XRows(int n) {
  std::string rows;
  for (int i = 0; i < n; ++i) rows += std::string(30, 'x') + "\n";
  return rows;
}
std::string XLine(int rows) { return std::string(30 * static_cast<size_t>(rows), 'x'); }

TEST(HandleFormFeeds, LineLongerThanAPageRunsOnAcrossPages) {
  // While the rest of a line needs more rows than any page holds, its rows
  // fill the open page; once the rest fits a page, the fit check of every
  // row decides again (it counts the rest, not the row about to be stored,
  // so a rest that just fits leaves its last row to a page of its own).
  struct Case {
    const char* name;
    int hdrFmt;
    std::string text, out;
  };
  const std::string top = "24/03/15 F1.TXT\n09:05:07\n";  // header format 1
  // Pages of 20 rows.
  const Case cases[] = {
      {"a rest that fits a page goes to a new one", 0, XLine(22),
       XRows(1) + "\f" + XRows(20) + "\f" + XRows(1) + "\f"},
      {"rows fill each page until the rest fits", 0, XLine(50),
       XRows(20) + "\f" + XRows(9) + "\f" + XRows(20) + "\f" + XRows(1) + "\f"},
      {"the line starts on the open page", 0, Numbers(1, 5) + XLine(30),
       Numbers(1, 5) + XRows(9) + "\f" + XRows(20) + "\f" + XRows(1) + "\f"},
      {"page tops are not room for text", 1, XLine(40),
       top + XRows(18) + "\f" + top + XRows(3) + "\f" + top + XRows(18) + "\f" + top + XRows(1) +
           "\f"},
      {"a line that fits a page goes there whole", 0, Numbers(1, 15) + XLine(10),
       Numbers(1, 15) + "\f" + XRows(10) + "\f"},
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.HdrFmt = c.hdrFmt;
    e.settings.DepthLines = 20;
    EXPECT_EQ(PrintNarrow(e, c.text), c.out) << c.name;
  }
}

TEST(HandleFormFeeds, LineOfAThousandRowsFillsItsPages) {
  // Not a page for every row: 48 full pages, 19 rows on the next (the rest
  // after the 980th row fits a page), 20 on the next and the last row alone.
  Engine e;
  e.settings.DepthLines = 20;
  std::string out = PrintNarrow(e, XLine(1000));
  EXPECT_EQ(e.engine.page().PageSeq, 51);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1000);
}

TEST(HandleFormFeeds, NewFileStartsAPageEvenOnAPageOfMoreThan999Rows) {
  // A separator of 1000 characters gives lower pages room for 1010 rows, so
  // "999 rows used" still fits one more line there: the next file and a
  // form feed must start a new page all the same.
  for (const char* second : {"", "\fB"}) {
    Engine e;
    e.settings.DepthLines = 40;
    e.settings.DepthPages = 2;
    e.settings.ChrHor = std::string(1000, '-');
    e.Derive();
    ASSERT_EQ(e.engine.PageCapacity(), 10);
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += "A\n";  // the 11th line goes to the lower page
    e.Print({eleven + second, "C"});
    EXPECT_EQ(e.engine.page().PageSeq, second[0] ? 4 : 3) << second;
  }
}

TEST(HandleFormFeeds, TwoBlankFormsFillsTheEmptyPlace) {
  // Two pages across: a page left empty by two form feeds shows as an empty
  // cell unless the second form feed is ignored.
  for (int twoBlankForms : {0, 1}) {
    Engine e;
    e.settings.WidthCols = 59;
    e.settings.WidthPages = 2;
    e.settings.DepthLines = 20;
    e.settings.TwoBlankForms = twoBlankForms;
    std::string rest;
    for (int i = 1; i < 20; ++i) rest += B(29) + "|\n";
    std::string out = Lf(e.Print({"A\f\fB"}));
    if (twoBlankForms)
      EXPECT_EQ(out, "A" + B(28) + "|B\n" + rest + "\f");
    else
      EXPECT_EQ(out, "A" + B(28) + "|\n" + rest + "\fB" + B(28) + "|\n" + rest + "\f");
  }
}

TEST(PlaceLine, UnderlineCycle) {
  struct Case {
    const char* name;
    std::string text;
    int twoBlankLines;
    std::string out;
  };
  const std::string title = "Title\b\b\b\b\b_____";
  const Case cases[] = {
      {"blank after a title goes", "Title\n\nText", 0, title + "\nText\n"},
      {"two blanks: one stays", "Title\n\n\nText", 0, title + "\n\nText\n"},
      {"with two-blank-lines", "Title\n\n\nText", 1, title + "\nText\n"},
      {"underline starts at the first non-blank", "  Ti tle\n\nx", 0,
       "  Ti tle\b\b\b\b\b\b______\nx\n"},
      {"last line of a file is never underlined", "a\nTitle", 0, "a\nTitle\n"},
      // The blank last line is dropped and ends the file: no sentinel printed.
      {"dropped blank last line", "Title\n\t", 0, title + "\n"},
      {"only the last row of a cut line", "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb\n\nx", 0,
       "aaaaaaaaaaaaaaaaaaaa\n" + B(10) + "bbbbbbbbbbbbbbbbbbbb" + std::string(20, '\b') +
           std::string(20, '_') + "\nx\n"},
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.Blank2Underline = 1;
    e.settings.TwoBlankLines = c.twoBlankLines;
    EXPECT_EQ(PrintNarrow(e, c.text), c.out + "\f") << c.name;
  }
}

TEST(PlaceLine, LineNumbersRestartPerFileAndSkipFormFeeds) {
  Engine e;
  e.settings.AddLineNums = 1;
  e.settings.WidthCols = 30;
  EXPECT_EQ(Lf(e.Print({"a\n\fb", "c\n\td"})), "001 a\n\f002 b\n\f001 c\n002   d\n\f");
  // The line before, as transformed, without its number.
  EXPECT_EQ(e.engine.window().PrevLine, "c");
}

}  // namespace
}  // namespace vorlane
