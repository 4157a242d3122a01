/*
 * Exercises the table in both of its forms, the run's own table (page 0) and printer pages, by
 * mapping characters and reading the codes back with CharAt. The tests depend on order: in a run
 * table the byte a character gets follows from how many came before it.
 */
#include "text/character_table.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

std::string Written(CharacterTable& t, char32_t c) {
  // Map comes first because it may append to the byte store; the pointer is fetched only
  // afterwards.
  const CharacterTable::Mapped& m = t.Map(c);
  return std::string(t.Bytes(m), m.length);
}

TEST(CharacterTable, RunTableGivesEachNewCharacterTheNextFreeByte) {
  CharacterTable t(SystemCodePages(), 0);
  EXPECT_TRUE(t.RunTable());
  EXPECT_EQ(Written(t, U'\u00FC'), "\x80");
  EXPECT_EQ(Written(t, U'\u2014'), "\x81");
  EXPECT_EQ(Written(t, U'\u00FC'), "\x80");      // met again: the same byte
  EXPECT_EQ(Written(t, U'\U0001D400'), "\x82");  // above U+FFFF too
  EXPECT_EQ(t.CodesInUse(), 3);
  EXPECT_EQ(t.CharAt(0x80), U'\u00FC');
  EXPECT_EQ(t.CharAt(0x81), U'\u2014');
  EXPECT_EQ(t.CharAt(0x82), U'\U0001D400');
  EXPECT_EQ(t.CharAt('A'), U'A');
  EXPECT_EQ(t.CharAt(0x0C), U'\f');
  EXPECT_EQ(t.CharAt(0x83), U'\uFFFD');  // given to nothing yet
  EXPECT_EQ(t.CharAt(0xFF), U'\uFFFD');
  EXPECT_FALSE(t.Map(U'\u00FC').substituted);
  EXPECT_FALSE(t.WarningDue());
}

TEST(CharacterTable, PastItsRoomCharactersAreTransliteratedAndCodesKeepTheirMeaning) {
  CharacterTable t(SystemCodePages(), 0);
  // 128 Cyrillic and Greek letters fill bytes 128 to 255.
  for (char32_t c = 0x0400; c < 0x0480; ++c)
    EXPECT_EQ(t.Map(c).length, 1) << std::hex << static_cast<unsigned>(c);
  EXPECT_EQ(t.CodesInUse(), 128);
  EXPECT_EQ(t.CharAt(0x80), U'\u0400');
  EXPECT_EQ(t.CharAt(0xFF), U'\u047F');
  EXPECT_FALSE(t.WarningDue());

  EXPECT_EQ(Written(t, U'\u20AC'), "EUR");
  EXPECT_EQ(Written(t, U'\u00E9'), "e");
  EXPECT_EQ(Written(t, U'\u2554'), "?");  // no ASCII look-alike
  EXPECT_TRUE(t.Map(U'\u20AC').substituted);
  // U+0410 was the seventeenth letter mapped, so its code is 0x80 + 0x10 = 0x90. A full table must
  // not disturb codes already given.
  EXPECT_EQ(Written(t, U'\u0410'), "\x90");  // assigned before: still its byte
  EXPECT_EQ(t.CharAt(0x90), U'\u0410');
  EXPECT_EQ(t.CodesInUse(), 128);
  t.CountSubstitution();
  EXPECT_TRUE(t.WarningDue());
  EXPECT_EQ(t.Substitutions(), 1);
}

TEST(CharacterTable, WideCharactersAreQuestionMarksEvenWithRoomLeft) {
  CharacterTable t(SystemCodePages(), 0);
  for (char32_t c : {U'\u4E2D', U'\uAC00', U'\uFF21', U'\U0001F600'}) {
    EXPECT_EQ(Written(t, c), "?") << std::hex << static_cast<unsigned>(c);
    EXPECT_TRUE(t.Map(c).substituted);
  }
  EXPECT_EQ(t.CodesInUse(), 0);
}

TEST(CharacterTable, PrinterTableIsTheCodePage) {
  CharacterTable t(SystemCodePages(), 850);
  EXPECT_FALSE(t.RunTable());
  EXPECT_EQ(t.PrinterCodePage(), 850);
  EXPECT_EQ(Written(t, U'\u00E9'), "\x82");
  EXPECT_FALSE(t.Map(U'\u00E9').substituted);
  EXPECT_EQ(Written(t, U'\u201C'), "\"");
  EXPECT_EQ(Written(t, U'\u20AC'), "EUR");
  EXPECT_TRUE(t.Map(U'\u20AC').substituted);
  EXPECT_EQ(Written(t, U'\u4E2D'), "?");
  EXPECT_EQ(Written(t, U'\U0001F600'), "?");
  EXPECT_EQ(t.CharAt(0x82), U'\u00E9');
  EXPECT_EQ(t.CharAt(0xD5), U'\u0131');
  EXPECT_EQ(t.CodesInUse(), 128);
  t.CountSubstitution();
  EXPECT_FALSE(t.WarningDue());  // the warning belongs to the PDF's own table

  CharacterTable cp1252(SystemCodePages(), 1252);
  EXPECT_EQ(cp1252.CharAt(0x81), U'\uFFFD');  // undefined in 1252
  // Five of the 128 upper codes are undefined in this page, 0x81 among them.
  EXPECT_EQ(cp1252.CodesInUse(), 123);
}

TEST(CharacterTable, CharactersAboveTheBasicPlaneAreRemembered) {
  CharacterTable t(SystemCodePages(), 437);
  // The first pass makes 4096 characters that end as '?', and the second must get the same answer
  // from their remembered bits. The bold A has a look-alike, so it is kept as an entry of its own.
  for (int pass = 0; pass < 2; ++pass) {
    for (char32_t c = 0x20000; c < 0x21000; ++c)
      ASSERT_EQ(Written(t, c), "?") << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(Written(t, U'\U0001D400'), "A");  // mathematical bold A
    EXPECT_EQ(Written(t, U'\U0001F600'), "?");
  }
}

TEST(CharacterTable, WarningRowNamesTheCount) {
  EXPECT_EQ(CharacterTableWarning(12),
            "*** 12 Character(s) printed as ASCII or '?': over 128 kinds, or wide! ***");
}

}  // namespace
}  // namespace vorlane
