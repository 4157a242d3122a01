/*
 * Runs short byte strings through the decoder and its two helper functions and compares the
 * results with bytes spelled out by hand. Many cases go through a helper that feeds the text in
 * blocks to a new decoder, then finishes it, and checks the returned counts on the way. The
 * character table is what carries state between texts: cases that need independence build a new
 * one, while two tests share one on purpose to see its assignments and counts go on.
 */
#include "text/text_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

// The text decoded whole, in blocks of blockBytes, then finished.
std::string Decoded(const std::string& text, int codePage, CharacterTable& table,
                    size_t blockBytes = 0) {
  // A new decoder each time, because a byte-order mark is dropped only at the start of a decoder's
  // text. The table is the caller's, so what it has assigned and counted outlives this call.
  TextDecoder d(codePage, table);
  std::string out = "[";  // bytes already in the buffer stay
  // 0 means the whole text in one block. The extra 1 keeps the step above zero for an empty text,
  // which then skips the loop and reaches only Finish.
  if (blockBytes == 0) blockBytes = text.size() + 1;
  for (size_t at = 0; at < text.size(); at += blockBytes) {
    const std::string_view block = std::string_view(text).substr(at, blockBytes);
    const size_t before = out.size();
    const size_t appended = d.Decode(block, out);
    // The '[' already in out would show up here if Decode returned the buffer's size instead of
    // what it added.
    EXPECT_EQ(appended, out.size() - before);
  }
  d.Finish(out);
  EXPECT_EQ(out[0], '[');
  return out.substr(1);
}

// Builds a table for this call alone, so no earlier case can affect the bytes.
std::string Decoded(const std::string& text, int codePage, int printerCodePage) {
  CharacterTable table(SystemCodePages(), printerCodePage);
  return Decoded(text, codePage, table);
}

// German, French, Greek, Russian, box drawing and typography in UTF-8.
const std::string kMixed =
    "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x80\x94 \xE2\x80\x9Cquotes\xE2\x80\x9D caf\xC3\xA9"
    " \xCE\xB1\xCE\xB2 \xD0\x96\xD0\xB8 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xE2\x82\xAC";

TEST(TextDecoder, Utf8ToEachPrinterCodePage) {
  struct Case {
    int printer;
    const char* bytes;
  };
  const Case cases[] = {
      // The C locale spells Greek as spoken today: beta is "v".
      {437, "Gr\x81\xE1" "e aus K\x94ln -- \"quotes\" caf\x82 \xE0v ZHi \xC9\xCD\xBB EUR"},
      {850, "Gr\x81\xE1" "e aus K\x94ln -- \"quotes\" caf\x82 av ZHi \xC9\xCD\xBB EUR"},
      {858, "Gr\x81\xE1" "e aus K\x94ln -- \"quotes\" caf\x82 av ZHi \xC9\xCD\xBB \xD5"},
      {852, "Gr\x81\xE1" "e aus K\x94ln -- \"quotes\" caf\x82 av ZHi \xC9\xCD\xBB EUR"},
      {866, "Grusse aus Koln -- \"quotes\" cafe av \x86\xA8 \xC9\xCD\xBB EUR"},
      {1250, "Gr\xFC\xDF" "e aus K\xF6ln \x97 \x93quotes\x94 caf\xE9 av ZHi ??? \x80"},
      {1251, "Grusse aus Koln \x97 \x93quotes\x94 cafe av \xC6\xE8 ??? \x88"},
      {1252, "Gr\xFC\xDF" "e aus K\xF6ln \x97 \x93quotes\x94 caf\xE9 av ZHi ??? \x80"},
      {28591, "Gr\xFC\xDF" "e aus K\xF6ln -- \"quotes\" caf\xE9 av ZHi ??? EUR"},
      {28605, "Gr\xFC\xDF" "e aus K\xF6ln -- \"quotes\" caf\xE9 av ZHi ??? \xA4"},
      {20127, "Grusse aus Koln -- \"quotes\" cafe av ZHi ??? EUR"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(kMixed, 65001, c.printer), c.bytes) << c.printer;
}

TEST(TextDecoder, SingleBytePagesToPrinterCodePages) {
  struct Case {
    int input, printer;
    std::string text, bytes;
  };
  // Equal input and printer pages must give the same bytes back. Across pages the character
  // counts, not the byte: 0x82 is an e with acute in 437, which 1252 writes as 0xE9.
  const Case cases[] = {
      // A 437 file with box drawing printed on a 1252 printer, and on its own.
      {437, 1252, "\xC9\xCD\xBB \x82t\x82 \x9C" "5", "??? \xE9t\xE9 \xA3" "5"},
      {437, 437, "\xC9\xCD\xBB \x82t\x82 \x9C" "5", "\xC9\xCD\xBB \x82t\x82 \x9C" "5"},
      {850, 437, "\x9D \xD5", "O i"},  // Ø, dotless i
      {1252, 850, "\x93" "a\x94 \x80 \xE9", "\"a\" EUR \x82"},
      {1252, 1252, "\x81\x8D", "??"},         // undefined in 1252
      {28591, 437, "\x85" "a\xE9", "?a\x82"},  // a C1 control is not printed
      {1251, 866, "\xC6\xE8", "\x86\xA8"},
      {866, 1251, "\x86\xA8", "\xC6\xE8"},
      {28605, 1252, "\xA4", "\x80"},
      {20127, 437, "a\xE9" "b", "a?b"},
      {437, 437, "\xEF\xBB\xBF" "x", "\xEF\xBB\xBF" "x"},  // no byte-order mark in 437
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decoded(c.text, c.input, c.printer), c.bytes) << c.input << " to " << c.printer;
  }
}

TEST(TextDecoder, ControlsAndLineBreaksKeepTheirBytes) {
  // All of these are below 128, so neither page may touch them, an escape sequence included.
  // Printer 0 adds the run's own table.
  const std::string controls = "a\tb\r\n\f\x1B[1m\x7F\x01\x1A\n";
  for (int input : {65001, 437, 1252, 28591}) {
    for (int printer : {437, 850, 1252, 28605, 0}) {
      EXPECT_EQ(Decoded(controls, input, printer), controls) << input << " to " << printer;
    }
  }
}

TEST(TextDecoder, IllFormedUtf8BecomesOneQuestionMarkEachAndTheRestIsKept) {
  struct Case {
    std::string text, bytes;
  };
  // The number of '?' follows how ReadUtf8 splits the bytes. ED allows only 80 to 9F next, so in
  // ED A0 80 the lead stands alone and A0 and 80 are strays: three. In E2 80 41 the 80 still fits
  // the lead, so the two bytes give one.
  const Case cases[] = {
      {"caf\xE9 au lait", "caf? au lait"},      // Latin-1 read as UTF-8
      {"Gr\xFC\xDF" "e", "Gr??e"},            // FC cannot lead, DF is cut short by 'e'
      {"\xE2\x80" "A", "?A"},
      {"\xC0\xAF", "??"},
      {"\xED\xA0\x80", "???"},
      {"\xF4\x90\x80\x80", "????"},
      {"\xFF\xFE" "a", "??a"},
      {"x\xC2\x85y", "x?y"},  // a C1 control
      {"end\xE2\x82", "end?"},  // cut off by the end of the text
      {"\xF0\x9F\x98", "?"},
      {"\xE2\x82\xAC\xE2\x82", "EUR?"},
  };
  for (const Case& c : cases) {
    CharacterTable table(SystemCodePages(), 437);
    TextDecoder d(65001, table);
    std::string out;
    d.Decode(c.text, out);
    d.Finish(out);
    EXPECT_EQ(out, c.bytes) << c.text;
    // Counting '?' in the expected bytes works because no input has a '?' of its own.
    EXPECT_EQ(d.Replaced(), static_cast<long>(std::count(c.bytes.begin(), c.bytes.end(), '?')))
        << c.text;
  }
}

TEST(TextDecoder, ByteOrderMarkIsDroppedOnlyAtTheStart) {
  struct Case {
    std::string text, bytes;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF" "abc", "abc"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "a", "?a"},  // a second one is a character
      {"a\xEF\xBB\xBF", "a?"},
      {"\xEF\xBB" "a", "?a"},
      {"\xEF\xBC\xA1", "A"},  // fullwidth A: transliterated, not a mark
  };
  for (const Case& c : cases) {
    // Blocks of one and two bytes cut the mark itself, so the decoder must hold its first bytes
    // until it can tell a mark from EF BB 'a' or EF BC A1.
    for (size_t block : {size_t{0}, size_t{1}, size_t{2}}) {
      CharacterTable table(SystemCodePages(), 437);
      EXPECT_EQ(Decoded(c.text, 65001, table, block), c.bytes) << c.text << " blocks " << block;
    }
  }
}

TEST(TextDecoder, BlocksOfAnySizeGiveTheSameBytes) {
  const std::string text = kMixed + "\n\xE2\x80" "A\xF0\x9F\x98\x80\xC3" "x" + kMixed +
                           "\xEF\xBB\xBF\xC2\x85\xE2\x84\xA2" "end\xE2\x82";
  for (int printer : {437, 850, 1252, 20127, 0}) {
    CharacterTable whole(SystemCodePages(), printer);
    const std::string expected = Decoded(text, 65001, whole);
    // At size 1 a four-byte character is left unfinished three times before it is whole; larger
    // sizes mix cut and whole sequences in one block.
    for (size_t block = 1; block <= 9; ++block) {
      // Needed for printer 0, where bytes are handed out as characters first appear: a table
      // already filled would not show that the order stays the same.
      CharacterTable t(SystemCodePages(), printer);
      EXPECT_EQ(Decoded(text, 65001, t, block), expected) << printer << " blocks " << block;
    }
  }
}

TEST(TextDecoder, TransliterationsLongerThanTheirSequenceGrowTheBuffer) {
  std::string text, expected;
  // Five input bytes become nine here, 25000 into 45000 in all, so room for the input's length is
  // not enough.
  for (int i = 0; i < 5000; ++i) {
    text += "\xE2\x84\xA2\xC2\xBD";  // trade mark sign, one half
    expected += "(TM) 1/2 ";
  }
  EXPECT_EQ(Decoded(text, 65001, 20127), expected);
  // The single-byte path grows faster still, one byte into five.
  std::string latin1(5000, '\xBD');
  std::string halves;
  for (int i = 0; i < 5000; ++i) halves += " 1/2 ";
  EXPECT_EQ(Decoded(latin1, 28591, 20127), halves);
}

TEST(TextDecoder, RunTableForThePdfOutput) {
  CharacterTable table(SystemCodePages(), 0);
  const std::string out = Decoded(
      "\xC3\xBC\xE2\x80\x94\xC3\xBC \xE4\xB8\xAD \xF0\x9F\x98\x80 \xE2\x82\xAC", 65001, table);
  // Bytes are given from 0x80 up in order of first use: u umlaut 0x80, the dash 0x81, u umlaut
  // again 0x80, the euro 0x82. The two characters that became '?' used up none.
  EXPECT_EQ(out, "\x80\x81\x80 ? ? \x82");
  EXPECT_EQ(table.CharAt(0x80), U'\u00FC');
  EXPECT_EQ(table.CharAt(0x81), U'\u2014');
  EXPECT_EQ(table.CharAt(0x82), U'\u20AC');
  EXPECT_EQ(table.Substitutions(), 2);  // the two wide characters
  EXPECT_TRUE(table.WarningDue());

  // A 437 file shares the table with the UTF-8 file before it.
  EXPECT_EQ(Decoded("\x81\xC9", 437, table), "\x80\x83");
  // In 437, 0x81 is the u umlaut, which keeps 0x80 from the first text; 0xC9 is new and takes the
  // next free byte.
  EXPECT_EQ(table.CharAt(0x83), U'\u2554');
}

TEST(TextDecoder, SubstitutionsAreCountedPerCharacter) {
  CharacterTable table(SystemCodePages(), 437);
  Decoded("\xE2\x82\xAC \xE2\x82\xAC \xC3\xA9 \xE4\xB8\xAD", 65001, table);
  // Each occurrence counts, even of a character met before. The e with acute has its own byte in
  // 437 and adds nothing.
  EXPECT_EQ(table.Substitutions(), 3);  // two euro signs and the CJK character
  // 0x80 is the euro in 1252, so a second decoder raises the same table's total from 3 to 5.
  Decoded("\x80\x80", 1252, table);
  EXPECT_EQ(table.Substitutions(), 5);
}

TEST(ConvertHostText, NamesAreUtf8WhenTheyAreElseTheFallback) {
  CharacterTable table(SystemCodePages(), 437);
  EXPECT_EQ(ConvertHostText("caf\xC3\xA9.txt", 437, table), "caf\x82.txt");
  EXPECT_EQ(ConvertHostText("caf\xE9.txt", 437, table), "caf\xE9.txt");  // 437's Theta
  // E9 followed by '.' is not well-formed UTF-8, so the fallback decides: the same name gives 0xE9
  // with 437 and 0x82 with 1252.
  EXPECT_EQ(ConvertHostText("caf\xE9.txt", 1252, table), "caf\x82.txt");
  EXPECT_EQ(ConvertHostText("\xE2\x80\x9C" "draft\xE2\x80\x9D.txt", 437, table), "\"draft\".txt");
  EXPECT_EQ(ConvertHostText("plain.txt", 437, table), "plain.txt");
  EXPECT_EQ(ConvertHostText("", 437, table), "");
}

TEST(TextCodesFor, OptionsGiveTheConversion) {
  struct Case {
    int codePage, printerCodePage;
    bool pdf;
    TextCodes codes;
  };
  // The codes are convert, input, printer and nameFallback. With no printer page given, a
  // converting run uses 437, or 0 for the PDF. The name fallback follows a single-byte input page
  // and is 437 for UTF-8 or detection.
  const Case cases[] = {
      {0, 0, false, {false, 0, 0, 437}},
      {kDetectCodePage, 0, false, {true, 0, 437, 437}},
      {65001, 0, false, {true, 65001, 437, 437}},
      {1252, 850, false, {true, 1252, 850, 1252}},
      {0, 850, false, {true, 0, 850, 437}},  // /PC alone: each file detected
      {0, 0, true, {true, 0, 0, 437}},
      {866, 0, true, {true, 866, 0, 866}},
      {0, 1252, true, {true, 0, 1252, 437}},  // the PDF shows the printer's page
  };
  for (const Case& c : cases) {
    Settings s;
    s.CodePage = c.codePage;
    s.PrinterCodePage = c.printerCodePage;
    TextCodes t = TextCodesFor(s, c.pdf);
    EXPECT_EQ(t.convert, c.codes.convert) << c.codePage << " " << c.printerCodePage << c.pdf;
    EXPECT_EQ(t.input, c.codes.input) << c.codePage << " " << c.printerCodePage << c.pdf;
    EXPECT_EQ(t.printer, c.codes.printer) << c.codePage << " " << c.printerCodePage << c.pdf;
    EXPECT_EQ(t.nameFallback, c.codes.nameFallback) << c.codePage << " " << c.printerCodePage;
  }
}

}  // namespace
}  // namespace vorlane
