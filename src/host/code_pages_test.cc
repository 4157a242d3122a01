#include "host/code_pages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace vorlane {
namespace {

TEST(SystemCodePages, OffersTheUsualPagesAndNoOthers) {
  CodePages& pages = SystemCodePages();
  for (int n : {65001, 437, 850, 858, 852, 866, 1250, 1251, 1252, 28591, 28605, 20127})
    EXPECT_TRUE(pages.Has(n)) << n;
  // Unknown numbers; IBM864 (byte 37 is not '%'); 1255 and 1258 compose
  // accents across bytes.
  for (int n : {0, 1, 123, 864, 1255, 1258, 65000, 99999, -1}) EXPECT_FALSE(pages.Has(n)) << n;
  // Every number offered is one this system really has.
  for (int n : CodePageNumbers()) EXPECT_TRUE(pages.Has(n)) << n;
}

TEST(SystemCodePages, UpperHalfGivesEachBytesCharacter) {
  CodePages& pages = SystemCodePages();
  struct Case {
    int page;
    int byte;
    char32_t c;
  };
  const Case cases[] = {
      {437, 0x82, U'\u00E9'},   {437, 0xC9, U'\u2554'}, {437, 0xE1, U'\u00DF'},
      {850, 0xD5, U'\u0131'},   {858, 0xD5, U'\u20AC'}, {852, 0x88, U'\u0142'},
      {866, 0x86, U'\u0416'},   {1250, 0xF5, U'\u0151'}, {1251, 0xFF, U'\u044F'},
      {1252, 0x80, U'\u20AC'},  {1252, 0x81, kNoCharacter}, {28591, 0xE9, U'\u00E9'},
      {28591, 0x85, U'\u0085'}, {28605, 0xA4, U'\u20AC'}, {20127, 0xE9, kNoCharacter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pages.UpperHalf(c.page)[c.byte - 128], c.c) << c.page << " byte " << c.byte;
  }
}

TEST(SystemCodePages, EncodeGivesTheOwnByteElseATransliteration) {
  CodePages& pages = SystemCodePages();
  struct Case {
    char32_t c;
    int page;
    const char* bytes;
    bool exact;
  };
  const Case cases[] = {
      {U'\u00E9', 437, "\x82", true},
      {U'\u00E9', 1252, "\xE9", true},
      {U'\u20AC', 858, "\xD5", true},
      {U'\u20AC', 28605, "\xA4", true},
      {U'\u201C', 437, "\"", false},
      {U'\u201D', 850, "\"", false},
      {U'\u2014', 437, "--", false},  // glibc's spelling of the em dash
      {U'\u2013', 437, "-", false},
      {U'\u20AC', 437, "EUR", false},
      {U'\u20AC', 28591, "EUR", false},
      {U'\u2122', 437, "(TM)", false},
      {U'\u0151', 850, "o", false},  // C.UTF-8 drops the accent
      {U'\u0142', 1252, "l", false},
      {U'\u00E9', 20127, "e", false},
      {U'\u0416', 437, "ZH", false},  // the C locale spells Cyrillic out
      {U'\u03B1', 1252, "a", false},
      {U'\u03BC', 850, "m", false},  // the Greek mu: the letter, not the micro sign
      {U'\u03BC', 1252, "m", false},
      {U'\u00B5', 20127, "u", false},   // the micro sign itself
      {U'\u03AC', 437, "\xE0", false},  // an accented alpha: 437's own alpha
      {U'\u2554', 1252, "", false},     // box drawing: nothing in 1252
      {U'\u4E2D', 437, "", false},      // CJK
      {U'\U0001F600', 850, "", false},  // emoji
  };
  for (const Case& c : cases) {
    Encoded e = pages.Encode(c.c, c.page);
    EXPECT_EQ(e.bytes, c.bytes) << std::hex << static_cast<unsigned>(c.c) << " in " << std::dec
                                << c.page;
    EXPECT_EQ(e.exact, c.exact) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(SystemCodePages, ResultsDoNotDependOnTheProcessLocale) {
  CodePages& pages = SystemCodePages();
  // Characters not asked for before in this process, under each global locale.
  for (const char* locale : {"C", "C.UTF-8"}) {
    if (!std::setlocale(LC_ALL, locale)) continue;
    EXPECT_EQ(pages.Encode(std::string(locale) == "C" ? U'\u00E8' : U'\u00EA', 20127).bytes, "e")
        << locale;
    EXPECT_EQ(pages.Encode(std::string(locale) == "C" ? U'\u0428' : U'\u0429', 20127).bytes,
              std::string(locale) == "C" ? "SH" : "SHH")
        << locale;
    EXPECT_TRUE(pages.IsWide(U'\u4E2D')) << locale;
  }
  std::setlocale(LC_ALL, "C");
}

TEST(SystemCodePages, WideMeansTwoTerminalColumns) {
  CodePages& pages = SystemCodePages();
  for (char32_t c : {U'\u4E2D', U'\uAC00', U'\uFF21', U'\U0001F600', U'\u3042'})
    EXPECT_TRUE(pages.IsWide(c)) << std::hex << static_cast<unsigned>(c);
  for (char32_t c : {U'A', U'\u00E9', U'\u0416', U'\u2554', U'\u0301', U'\u20AC'})
    EXPECT_FALSE(pages.IsWide(c)) << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace vorlane
