#include "pdf/pdf_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "pdf/pdf_sink.h"

namespace vorlane::pdf {
namespace {

std::shared_ptr<FontSet> DejaVu() {
  FontProblem problem;
  return std::shared_ptr<FontSet>(FontSet::Open("DejaVu Sans Mono", false, &problem));
}

#define NEED_FONT(fonts) \
  if (!(fonts)) GTEST_SKIP() << "DejaVu Sans Mono is not installed (Debian: fonts-dejavu-core)"

DocumentSetup A4Setup() {
  DocumentSetup d;
  d.paper = *FindPaper("a4");
  d.columns = 80;
  d.rows = 62;
  d.creator = "VORLANE test";
  d.creationDate = "D:20240101000000Z";
  d.title = [] { return std::string("a.txt"); };
  return d;
}

// The document's bytes after raw printer bytes went through a PDF sink.
std::string Document(const std::string& raw, DocumentSetup d, std::shared_ptr<FontSet> fonts) {
  std::string file;
  PrinterSetup printer;
  printer.rows = d.rows;
  PdfSink sink(d, printer, fonts, MakeMemorySink(&file));
  EXPECT_EQ(sink.Write(raw), 0);
  EXPECT_EQ(sink.Close(), 0);
  return file;
}

// Every Flate stream of a document, unpacked, in file order.
std::vector<std::string> Streams(const std::string& file) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = file.find("/FlateDecode", at)) != std::string::npos) {
    size_t start = file.find("stream\n", at) + 7;
    size_t length = std::stoul(file.substr(file.rfind("/Length ", at) + 8));
    std::string plain;
    EXPECT_TRUE(Inflate(std::string_view(file).substr(start, length), &plain));
    out.push_back(plain);
    at = start + length;
  }
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(LayOut, TheTighterOfWidthAndHeightSetsTheFont) {
  FontMetrics mono;  // 600 units across, 1000 per em, 1000 high
  DocumentSetup d = A4Setup();
  d.paper = {600 + 36, 620 + 36};
  d.columns = 100;  // cells 6 points wide: size 10 by the width
  d.rows = 62;      // rows 10 points high: size 10 / 1.1 by the height
  GridLayout g = LayOut(d, mono);
  EXPECT_DOUBLE_EQ(g.cellWidth, 6);
  EXPECT_DOUBLE_EQ(g.rowPitch, 10);
  // Glyphs are 660 thousandths of the size wide, a whole number: 6 / 0.66.
  EXPECT_EQ(g.glyphWidth, 660);
  EXPECT_NEAR(g.fontSize, 6 / 0.66, 1e-9);
  EXPECT_NEAR(g.fontSize, 10 / 1.1, 0.01);
  d.rows = 31;  // rows 20 points high: the width decides
  EXPECT_NEAR(LayOut(d, mono).fontSize, 10, 1e-9);
  EXPECT_EQ(LayOut(d, mono).glyphWidth, 600);
  EXPECT_DOUBLE_EQ(LayOut(d, mono).left, 18);
  EXPECT_DOUBLE_EQ(LayOut(d, mono).top, 620 + 18);
}

TEST(PdfDocument, PagesRowsAndOverstrikesInTheContent) {
  auto fonts = DejaVu();
  NEED_FONT(fonts);
  std::string file =
      Document("Title\b\b\b\b\b_____\r\nBold\b\b\b\bBold\r\n(x)\f\fback\f", A4Setup(), fonts);
  EXPECT_EQ(Count(file, "/Type/Page/"), 3);
  EXPECT_NE(file.find("/Count 3/MediaBox[0 0 595.276 841.89]"), std::string::npos);
  std::vector<std::string> streams = Streams(file);
  ASSERT_GE(streams.size(), 2u);
  const std::string& first = streams[0];
  // Each row is its own bytes; the bold row is drawn filled and stroked.
  EXPECT_NE(first.find("(Title)Tj\nT*\n2 Tr\n(Bold)Tj\nT*\n0 Tr\n(\\(x\\))Tj\n"), std::string::npos)
      << first;
  // One bar under the five underlined cells, 5 x 6.99 points wide.
  std::smatch bar;
  ASSERT_TRUE(std::regex_search(first, bar, std::regex("18 [0-9.]+ ([0-9.]+) [0-9.]+ re\nf\n")))
      << first;
  EXPECT_NEAR(std::stod(bar[1]), 5 * (595.276 - 36) / 80, 0.01);
  // The blank page between has no content stream; the last has "back".
  EXPECT_NE(streams[1].find("(back)Tj"), std::string::npos);
  EXPECT_EQ(Count(file, "/Contents"), 2);
}

TEST(PdfDocument, FontsEmbeddedAsSubsetsWithTheirText) {
  auto fonts = DejaVu();
  NEED_FONT(fonts);
  DocumentSetup d = A4Setup();
  d.characters = [](unsigned char code) -> char32_t {
    if (code == 0x80) return U'\u00e4';      // in DejaVu Sans Mono
    if (code == 0x81) return U'\U0010fffd';  // in no font: the replacement mark
    return 0;
  };
  std::string file = Document("A\x80\x81\f", d, fonts);
  std::smatch name;
  ASSERT_TRUE(std::regex_search(file, name, std::regex("/BaseFont/([A-Z]{6})\\+DejaVuSansMono/")));
  EXPECT_NE(file.find("/FontFile2"), std::string::npos);
  EXPECT_NE(file.find("/Subtype/CIDFontType2"), std::string::npos);
  std::string all;
  for (const std::string& s : Streams(file)) all += s;
  // Copying gives the characters back, the stand-in included.
  EXPECT_NE(all.find("<41> <0041>"), std::string::npos);
  EXPECT_NE(all.find("<80> <00E4>"), std::string::npos);
  EXPECT_NE(all.find("<81> <DBFFDFFD>"), std::string::npos);
  EXPECT_NE(all.find("(A\x80\x81)Tj"), std::string::npos);
}

TEST(PdfDocument, CharactersTheFontLacksComeFromAnotherFont) {
  auto fonts = DejaVu();
  NEED_FONT(fonts);
  Glyph g = fonts->Find(U'\u3042');  // HIRAGANA A: not in DejaVu
  if (g.font == 0) GTEST_SKIP() << "no installed font has U+3042";
  DocumentSetup d = A4Setup();
  d.characters = [](unsigned char) -> char32_t { return U'\u3042'; };
  std::string file = Document(
      "a\x80"
      "b\f",
      d, fonts);
  std::string content = Streams(file)[0];
  std::string other = "/F" + std::to_string(g.font);
  EXPECT_NE(content.find("(a)Tj\n" + other), std::string::npos) << content;
  EXPECT_NE(content.find("/F0 "), content.rfind("/F0 ")) << "back to the main font for b";
  EXPECT_EQ(Count(file, "/FontFile2"), 2);
}

TEST(PdfDocument, SameInputSameBytesAndNothingWithoutPages) {
  auto fonts = DejaVu();
  NEED_FONT(fonts);
  DocumentSetup d = A4Setup();
  d.duplex = true;
  std::string one = Document("front\f", d, fonts);
  EXPECT_EQ(one, Document("front\f", d, fonts));
  EXPECT_NE(one.find("/ViewerPreferences<</Duplex/DuplexFlipLongEdge>>"), std::string::npos);
  d.landscape = true;
  EXPECT_NE(Document("x\f", d, fonts).find("/Duplex/DuplexFlipShortEdge"), std::string::npos);
  EXPECT_EQ(Document("\r\n\r\n", d, fonts), "");
}

TEST(PdfSink, OutputErrorsComeBackFromWriteAndClose) {
  auto fonts = DejaVu();
  NEED_FONT(fonts);
  DocumentSetup d = A4Setup();
  std::string kept;
  int calls = 0;
  PdfSink sink(d, PrinterSetup{}, fonts, MakeMemorySink(&kept), [&](std::string_view) {
    ++calls;
    return 61;
  });
  EXPECT_EQ(sink.Write("no page yet"), 0);
  // Pages are written once compressed: the error shows at a later write, and
  // from then on at every one, and nothing more is handed on.
  int first = 0;
  for (int page = 0; page < 40 && first == 0; ++page) first = sink.Write("a page\f");
  EXPECT_EQ(sink.Write("more\f"), first == 0 ? 0 : 61);
  EXPECT_EQ(sink.Close(), 61);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(kept, "");
}

}  // namespace
}  // namespace vorlane::pdf
