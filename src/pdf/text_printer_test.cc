#include "pdf/text_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane::pdf {
namespace {

// A page drawn as text: one line per row up to the last used one, cells as
// their characters ('.' where nothing was struck), an underlined cell
// followed by '_', a bold one by '*'.
std::string Picture(const PrintedPage& page) {
  size_t last = 0;
  for (size_t r = 0; r < page.rows.size(); ++r)
    if (!page.rows[r].codes.empty()) last = r + 1;
  std::string out;
  for (size_t r = 0; r < last; ++r) {
    if (r) out += '/';
    const PrintedRow& row = page.rows[r];
    for (size_t c = 0; c < row.codes.size(); ++c) {
      out += row.codes[c] ? row.codes[c] : '.';
      if (row.attributes[c] & kUnderline) out += '_';
      if (row.attributes[c] & kBold) out += '*';
    }
  }
  return out;
}

std::vector<std::string> Print(std::string_view bytes, PrinterSetup setup = {}, size_t split = 0) {
  std::vector<std::string> pages;
  TextPrinter printer(setup, [&](const PrintedPage& p) { pages.push_back(Picture(p)); });
  if (split == 0) {
    printer.Feed(bytes);
  } else {
    for (size_t i = 0; i < bytes.size(); i += split) printer.Feed(bytes.substr(i, split));
  }
  printer.Finish();
  return pages;
}

using Pages = std::vector<std::string>;

TEST(TextPrinter, RowsColumnsAndPages) {
  PrinterSetup three;
  three.rows = 3;
  struct Case {
    const char* what;
    std::string bytes;
    Pages pages;
  };
  const Case cases[] = {
      {"rows ended by CR LF", "ab\r\n  c\r\n\f", {"ab/  c"}},
      {"a form feed ejects a blank page too", "\f\f", {"", ""}},
      {"text after the last form feed is a page", "a\f b", {"a", " b"}},
      {"line ends alone open no page", "\r\n\r", {}},
      {"CR returns to column 0 of the same row", "abc\rX", {"Xbc"}},
      {"control bytes are not drawn and take no column",
       "a\x1b\x07\x7f"
       "b",
       {"ab"}},
      {"past the last row the text goes on on a new page",
       "1\r\n2\r\n3\r\n4\r\n5\f",
       {"1/2/3", "4/5"}},
  };
  for (const Case& c : cases) {
    for (size_t split : {0, 1, 2}) {
      EXPECT_EQ(Print(c.bytes, three, split), c.pages) << c.what << ", fed in pieces of " << split;
    }
  }
}

TEST(TextPrinter, OverstrikesUnderlineAndEmbolden) {
  const std::pair<std::string, std::string> cases[] = {
      // What /B2U sends: the text, backspaces, underscores.
      {"Hi you\b\b\b\b\b\b______", "H_i_ _y_o_u_"},
      {"_\bA", "A_"},
      {"A\b_", "A_"},
      {"A\bA", "A*"},
      {"A\bA\b_", "A_*"},
      {"a\bb", "b"},       // another letter replaces it
      {"a\b ", "a"},       // a blank adds nothing
      {"_", "_"},          // an underscore alone is a character
      {"ab\rab", "a*b*"},  // striking a row again is bold too
      {"\b\ba", "a"},      // no column before the first
  };
  for (const auto& [bytes, picture] : cases) {
    EXPECT_EQ(Print(bytes), Pages{picture}) << bytes;
  }
}

TEST(TextPrinter, SideMarksEjectTheSideUnderWay) {
  const std::string m(kSideMark);
  struct Case {
    const char* what;
    std::string bytes;
    Pages pages;
  };
  const Case cases[] = {
      {"duplex: side 1 has no form feed", m + "front\r\n" + m + "back\r\n\f", {"front", "back"}},
      {"an empty side between marks is a blank page", m + m + "b\f", {"", "b"}},
      {"a mark after a form feed starts the next side", m + "a\f" + m + "\f", {"a", ""}},
      {"a mark alone at the end is a blank page", "a\f" + m, {"a", ""}},
      {"a mark cut short is ordinary bytes", m.substr(0, 4) + "x\f", {"VOx"}},
      {"a mark right after a false start", m.substr(0, 2) + m + "z\f", {"z"}},
  };
  for (const Case& c : cases) {
    for (size_t split : {0, 1, 3}) {
      EXPECT_EQ(Print(c.bytes, {}, split), c.pages) << c.what << ", fed in pieces of " << split;
    }
  }
}

TEST(TextPrinter, LineEndModes) {
  PrinterSetup lf;
  lf.autoCarriageReturn = true;  // what /NC sends: LF alone
  EXPECT_EQ(Print("ab\ncd\n\f", lf), Pages{"ab/cd"});
  EXPECT_EQ(Print("ab\ncd\n\f"), Pages{"ab/..cd"});  // a plain LF keeps the column
  PrinterSetup cr;
  cr.autoLineFeed = true;  // what /NL sends: CR alone
  EXPECT_EQ(Print("ab\rcd\r\f", cr), Pages{"ab/cd"});
}

TEST(TextPrinter, RowsBoundedByTheirColumns) {
  PrinterSetup narrow;
  narrow.maxColumns = 4;
  EXPECT_EQ(Print("abcdefgh\rxy\f", narrow), Pages{"xycd"});
  EXPECT_EQ(Print("abcdef\b\bZ\f", narrow), Pages{"abcd"});
}

TEST(PrintedPage, BlankUnlessSomethingShows) {
  PrintedPage page;
  page.rows.resize(2);
  EXPECT_TRUE(page.Blank());
  page.rows[1].codes = std::string("\0  ", 3);
  page.rows[1].attributes = std::string(3, '\0');
  EXPECT_TRUE(page.Blank());
  page.rows[1].attributes[1] = kUnderline;  // an underlined blank shows
  EXPECT_FALSE(page.Blank());
}

}  // namespace
}  // namespace vorlane::pdf
