#include "files/name_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

TEST(BuildNamePattern, FixedFieldsFromTheNamePart) {
  struct Case {
    const char* part;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"*.*", "????????", "???"},
      {"AB*.T*", "AB??????", "T??"},
      {"README.TXT", "README  ", "TXT"},
      {"LETTER.", "LETTER  ", "   "},
      {"A?.DOC", "A?      ", "DOC"},
      {".TXT", "        ", "TXT"},
      {"A*B.TXT", "A???????", "TXT"},           // the star ends the field
      {"CHAPTER-ONE.TEXT", "CHAPTER-", "TEX"},  // cut to 8 and 3
      {"README", "README  ", "   "},            // no dot: a name, no extension
      {"*", "????????", "   "},
      {"", "        ", "   "},  // a directory alone
  };
  for (const Case& c : cases) {
    NamePattern p = BuildNamePattern(c.part);
    EXPECT_EQ(p.name, c.name) << c.part;
    EXPECT_EQ(p.ext, c.ext) << c.part;
  }
}

TEST(MatchesShortEntry, PositionByPositionIgnoringCase) {
  struct Case {
    const char* part;
    const char* name;  // 8-character field
    const char* ext;   // 3-character field
    bool match;
  };
  const Case cases[] = {
      {"*.*", "ANYTHING", "   ", true},
      {"A?.DOC", "A       ", "DOC", true},  // "?" takes a blank
      {"A?.DOC", "AB      ", "DOC", true},
      {"A?.DOC", "ABC     ", "DOC", false},
      {"AB*.T*", "ABACUS  ", "TXT", true},
      {"AB*.T*", "ABACUS  ", "DOC", false},
      {"README.TXT", "readme  ", "txt", true},
      {"LETTER.", "LETTER  ", "   ", true},
      {"LETTER.", "LETTER  ", "DOC", false},
      {".TXT", "A       ", "TXT", false},
      {"README", "Makefile", "   ", false},
      {"MAKEFILE", "Makefile", "   ", true},
      {"*", "README  ", "TXT", false},
      {"", "README  ", "   ", false},
      {"CHAPTER-ONE.TXT", "chapter-", "txt", true},  // an 8.3 name is cut as on DOS
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesShortEntry(BuildNamePattern(c.part), c.name, c.ext), c.match)
        << c.part << " vs " << c.name << "." << c.ext;
}

TEST(MatchesLongName, NameBeforeTheLastDotAndExtensionAfterIt) {
  struct Case {
    const char* part;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.TXT", "chapter-one.txt", true},
      {"*.TXT", "d.txtx", false},
      {"*.TXT", "my notes.txt", true},
      {"CHAP*.*", "chapter-one.txt", true},
      {"CHAPTER-ONE.TXT", "chapter-one.txt", true},  // no 8-and-3 cut
      {"CHAPTER-ONE.TXT", "chapter-one-b.txt", false},
      {"MY.NOTES.TXT", "my.notes.txt", true},
      {"*.TAR.GZ", "src.tar.gz", true},
      {"*.GZ", "src.tar.gz", true},
      {"*.*", ".bashrc", true},
      {"*.*", "a long name", true},
      {"*", "a long name", true},  // no dot: names without an extension
      {"*", "long-name.txt", false},
      {"?.TXT", "ab.txt", false},  // "?" is exactly one character
      {"??.TXT", "ab.txt", true},
      {"*E.TXT", "chapter-one.txt", true},  // a star is any run, not "the rest"
      {"*X.TXT", "chapter-one.txt", false},
      {".TXT", "notes.txt", false},
      {"", "anything", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesLongName(BuildNamePattern(c.part), c.name), c.match)
        << c.part << " vs " << c.name;
}

// The rule for any real name: 8.3 names position by position unless the
// description itself is longer than 8.3; then the long-name rule for all.
TEST(SelectsName, LongDescriptionsAreMatchedWhole) {
  struct Case {
    const char* part;
    const char* name;
    bool whole;  // the description does not fit 8.3
    bool match;
  };
  const Case cases[] = {
      {"CHAPTER10.TXT", "chapter1.txt", true, false},  // cut to 8 it would be CHAPTER1
      {"CHAPTER10.TXT", "chapter10.txt", true, true},
      {"NOTES.TXT.BAK", "notes.txt", true, false},
      {"NOTES.TXT.BAK", "notes.txt.bak", true, true},
      {"*.HTML", "index.htm", true, false},
      {"*.HTML", "index.html", true, true},
      {"MAKEFILE-LONG", "Makefile", true, false},
      {"FINAL REPORT.TXT", "final report.txt", true, true},
      {"CHAPTER*.TXT", "chapter1.txt", false, true},  // 8.3 descriptions keep their patterns
      {"CHAP*.*", "chapter10.txt", false, true},
      {"A?.DOC", "a.doc", false, true},
      {"*.TXT", "notes.txt.bak", false, false},
      {"MK", "mk", false, true},
      {"MK", "mk.", false, true},  // "mk." is a name without an extension
      {"MK.", "mk", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildNamePattern(c.part).whole, c.whole) << c.part;
    EXPECT_EQ(SelectsName(BuildNamePattern(c.part), c.name), c.match) << c.part << " vs " << c.name;
    EXPECT_EQ(NamePartSelects(c.part, c.name), c.match) << c.part << " vs " << c.name;
  }
}

// The keys a listing looks up for a name part without wildcards: the
// long-name rule's, and the 8.3 rule's where the fields pad differently.
TEST(ExactKeys, TheNamesAPartWithoutWildcardsCanSelect) {
  struct Case {
    const char* part;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"README.TXT", {"README.TXT"}},
      {"readme.txt", {"README.TXT"}},
      {"README", {"README."}},  // "readme" and "readme." alike
      {"MK.", {"MK."}},
      {"A .TXT", {"A .TXT", "A.TXT"}},  // the blank pads the 8.3 name field
      {"CHAPTER10.TXT", {"CHAPTER10.TXT"}},
      {"NOTES.TXT.BAK", {"NOTES.TXT.BAK"}},
      {"MY NOTES.TXT", {"MY NOTES.TXT"}},
      {"", {"."}},
      {"*.TXT", {}},
      {"A?.DOC", {}},
      {"README*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExactKeys(BuildNamePattern(c.part)), c.keys) << c.part;
  for (const char* name : {"readme", "README.", "ReadMe"}) EXPECT_EQ(NameKey(name), "README.");
  EXPECT_EQ(NameKey("a.b.c"), "A.B.C");
}

}  // namespace
}  // namespace vorlane
