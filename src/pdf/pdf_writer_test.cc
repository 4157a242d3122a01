/*
 * Checks the string and number helpers by their exact text, and the writer through lambdas
 * standing in for the output: one gathers the file so its offsets can be followed back, the other
 * fails at once and counts its calls.
 */
#include "pdf/pdf_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane::pdf {
namespace {

TEST(PdfStrings, EscapesAndEncodings) {
  EXPECT_EQ(LiteralString("a(b)c\\d"), "(a\\(b\\)c\\\\d)");
  // The explicit length keeps the zero byte in the string.
  EXPECT_EQ(LiteralString(std::string("\r\n\0", 3)), "(\\015\\012\\000)");
  EXPECT_EQ(HexString("\x01\xab"), "<01AB>");
  EXPECT_EQ(TextString("notes.txt, memo.txt"), "(notes.txt, memo.txt)");
  // UTF-8 becomes UTF-16BE with its byte order mark; a bad byte U+FFFD.
  EXPECT_EQ(TextString("K\xc3\xb6ln"), "<FEFF004B00F6006C006E>");
  // U+1F600 takes four bytes in UTF-8 and two units in UTF-16.
  EXPECT_EQ(TextString("\xf0\x9f\x98\x80"), "<FEFFD83DDE00>");
  EXPECT_EQ(TextString("a\xff"), "<FEFF0061FFFD>");
  EXPECT_EQ(TextString("\xc3"), "<FEFFFFFD>");          // cut short
  // Two replacements: C0 fails as an overlong lead and AF is then a stray continuation byte.
  EXPECT_EQ(TextString("\xc0\xaf"), "<FEFFFFFDFFFD>");  // an overlong form
}

TEST(PdfNumbers, ShortestFixedForm) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},     {12.5, "12.5"}, {-3.25, "-3.25"}, {595.2756, "595.276"}, {1e-9, "0"},
      {-1e-9, "0"}, {100, "100"},   {0.0004, "0"},    {0.0005, "0.001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Number(value), text) << value;
  // Rounding to four places gives 13.0000, which loses its zeros and its point.
  EXPECT_EQ(Number(12.99996, 4), "13");
}

TEST(PdfWriter, CrossReferencesPointAtTheirObjects) {
  std::string file;
  PdfWriter w([&](std::string_view b) {
    file.append(b);
    return 0;
  });
  w.WriteHeader();
  int a = w.Reserve(), b = w.Reserve();
  // Written in the reverse of the order reserved, so a table in writing order would fail.
  w.StreamObject(b, "/Filter/FlateDecode", "xyz");
  w.Object(a, "/Type/Catalog");
  ASSERT_EQ(w.Finish("/Root 1 0 R"), 0);
  EXPECT_EQ(file.substr(0, 9), "%PDF-1.7\n");
  size_t xref = file.find("xref\n0 3\n");
  ASSERT_NE(xref, std::string::npos);
  // Each entry is 20 bytes; object 1 was written after object 2.
  for (int n : {1, 2}) {
    // The heading is 9 bytes long and the free entry for object 0 comes first, so entry n starts
    // 20 * n bytes after it.
    size_t at = std::stoull(file.substr(xref + 9 + 20 * n, 10));
    EXPECT_EQ(file.substr(at, 8), std::to_string(n) + " 0 obj\n") << n;
  }
  EXPECT_NE(file.find("<</Length 3/Filter/FlateDecode>>\nstream\nxyz\nendstream"),
            std::string::npos);
  size_t start = file.rfind("startxref\n");
  EXPECT_EQ(std::stoull(file.substr(start + 10)), xref);
  EXPECT_EQ(file.substr(file.size() - 6), "%%EOF\n");
  EXPECT_NE(file.find("trailer\n<</Size 3/Root 1 0 R>>"), std::string::npos);
}

TEST(PdfWriter, TheFirstErrorStopsTheOutput) {
  int calls = 0;
  PdfWriter w([&](std::string_view) {
    ++calls;
    return 61;
  });
  w.WriteHeader();
  // The header is still in the buffer, so this is the first call of the output.
  EXPECT_EQ(w.Flush(), 61);
  w.Write(std::string(1 << 17, 'x'));  // larger than a block: would go at once
  EXPECT_EQ(w.Finish(""), 61);
  // Neither the large write nor Finish reached the output again.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vorlane::pdf
