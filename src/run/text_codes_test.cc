#include "run/text_codes.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"

namespace vorlane {
namespace {

// Everything a source gives, read in small pieces.
std::string ReadAll(ByteSource& source) {
  std::string out;
  char buffer[7];
  for (int64_t n; (n = source.Read(buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  return out;
}

TEST(TextCodes, SeparatorsAndNamesAreWrittenInTheRunsTable) {
  FakeHost host;
  RunState s(host);
  s.settings.CodePage = kDetectCodePage;
  s.settings.PrinterCodePage = 437;
  s.settings.ChrVer = "\xe2\x94\x82";  // U+2502, box drawing: one column
  s.settings.ChrHor = "-\xe2\x95\x90";
  PrepareTextCodes(s);
  EXPECT_EQ(s.settings.ChrVer, "\xb3");
  EXPECT_EQ(s.settings.ChrHor, "-\xcd");
  s.entry.EntryPath =
      "\\d\\Gr\xc3\xbc\xc3\x9f"
      "e.txt";
  s.entry.EntryBase =
      "Gr\xc3\xbc\xc3\x9f"
      "e";
  s.entry.EntryExt = "txt";
  PageTitle t = TitleOfEntry(s);
  EXPECT_EQ(t.EntryPath,
            "\\d\\Gr\x81\xe1"
            "e.txt");
  EXPECT_EQ(t.EntryBase,
            "Gr\x81\xe1"
            "e");
  EXPECT_EQ(t.EntryExt, "txt");
}

TEST(TextCodes, WithoutCodePagesNothingIsConverted) {
  FakeHost host;
  RunState s(host);
  s.settings.ChrVer = "\xe2\x94\x82";
  PrepareTextCodes(s);
  EXPECT_EQ(s.settings.ChrVer, "\xe2\x94\x82");
  EXPECT_FALSE(s.characters);
  ByteSource* text = &host.StandardInput();
  EXPECT_EQ(OpenTextCodes(s, text), 0);
  EXPECT_FALSE(s.textDecoder);
  EXPECT_EQ(text, &host.StandardInput());
}

TEST(TextCodes, StandardInputIsJudgedByItsFirstBytesAndReadWhole) {
  struct Case {
    const char* name;
    std::string bytes;
    bool decoded;  // a decoder is needed
  } cases[] = {
      {"UTF-8",
       "Gr\xc3\xbc\xc3\x9f"
       "e\n",
       true},
      {"437",
       "Gr\x81\xe1"
       "e\n",
       true},
      {"ASCII to its end", "plain\n", false},
      // Past the bytes that decide it, a file is read on as it began.
      {"long ASCII, then 8-bit", std::string(3 << 20, 'a') + "\x81", true},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.standardInput = MemorySource(c.bytes);
    RunState s(host);
    s.settings.CodePage = kDetectCodePage;
    PrepareTextCodes(s);
    s.entry.standardInput = true;
    ByteSource* text = &host.StandardInput();
    ASSERT_EQ(OpenTextCodes(s, text), 0) << c.name;
    EXPECT_EQ(s.textDecoder.has_value(), c.decoded) << c.name;
    EXPECT_EQ(ReadAll(*text), c.bytes) << c.name;  // nothing lost, nothing twice
  }
}

TEST(TextCodes, ARunTableThatRanOutOfRoomEndsTheRunWithOneRow) {
  FakeHost host;
  RunState s(host);
  s.settings.Pdf = 1;
  PrepareTextCodes(s);
  ASSERT_TRUE(s.characters && s.characters->RunTable());
  WarnOfCharacterTable(s);
  EXPECT_EQ(host.Screenshot(), "");  // room for every character so far
  // Cyrillic and Greek letters, 130 kinds: two more than the table has bytes for.
  std::string text;
  for (char32_t c = 0x410; c < 0x410 + 64; ++c)
    text += std::string{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
  for (char32_t c = 0x391; c < 0x391 + 66; ++c)
    text += std::string{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
  TextDecoder decoder(kUtf8CodePage, *s.characters);
  std::string out;
  decoder.Decode(text, out);
  EXPECT_EQ(s.characters->CodesInUse(), 128);
  WarnOfCharacterTable(s);
  EXPECT_EQ(host.Screenshot(),
            "*** 2 Character(s) printed as ASCII or '?': over 128 kinds, or wide! ***\a\n");
  EXPECT_EQ(s.run.Warnings, 0);  // the print is whole: the status stays 0
}

}  // namespace
}  // namespace vorlane
