/*
 * Checks how one line of directory output is taken apart and made into a list-file record.
 * ClassifyListingLine is tested directly for kinds and fields; the ComposeRecord and RealName
 * cases pass their lines through it first, so a change in it can show in all three tests. Columns
 * in the test lines matter: the name takes the first 8 characters, the extension the 3 after one
 * more, and the rest starts at the 13th. The views in the results point into string literals and
 * so stay valid.
 */
#include "files/listing_line.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(ClassifyListingLine, KindsAndFields) {
  struct Case {
    const char* line;
    ListingKind kind;
    const char* field1;  // directory, or name field
    const char* field2;  // extension field
    const char* rest;
    const char* longName;
  };
  // An entry needs at least 39 characters, which the "DOCS" line meets exactly; the first kOther
  // line has 33. The next two are long enough but lack the "a" or "p", or the "-". The volume
  // line, 44 characters with a "-" and an "a", is turned down for want of a ":" alone.
  const Case cases[] = {
      {" Directory of C:\\DOCS  ", ListingKind::kHeader, "C:\\DOCS", "", "", ""},
      {" Directory of \\home\\ann\\my notes", ListingKind::kHeader, "\\home\\ann\\my notes", "", "",
       ""},
      {"README   TXT       1234 01-15-93   9:30a", ListingKind::kFile, "README  ", "TXT",
       "       1234 01-15-93   9:30a", ""},
      {"README             1234 01-15-93  12:00p", ListingKind::kFile, "README  ", "   ",
       "       1234 01-15-93  12:00p", ""},
      {"DOCS             <DIR> 01-15-93   9:30a", ListingKind::kSubdirectory, "DOCS", "", "", ""},
      {"FOO      BAR     <DIR> 01-15-93   9:30a", ListingKind::kSubdirectory, "FOO", "BAR", "", ""},
      {"..               <DIR> 01-15-93   9:30a", ListingKind::kSubdirectory, "..", "", "", ""},
      // A long name rides after the time, escaped; the alias fills the columns.
      {"CHAPTE~1 TXT        123 01-15-24   9:30a chapter-one.txt", ListingKind::kFile, "CHAPTE~1",
       "TXT", "        123 01-15-24   9:30a", "chapter-one.txt"},
      {"MYNOTE~1 TXT         12 01-15-24   9:30a my%20notes%25.txt", ListingKind::kFile, "MYNOTE~1",
       "TXT", "         12 01-15-24   9:30a", "my notes%.txt"},
      {"PROGRA~1         <DIR>  01-15-24   9:30a Program%20Files", ListingKind::kSubdirectory,
       "PROGRA~1", "", "", "Program Files"},
      // Not entries: short, or missing one of ":", "-", "a"/"p".
      {"README   TXT  1234 01-15-93 9:30a", ListingKind::kOther, "", "", "", ""},
      {"README   TXT       1234 01-15-93   9:30 ", ListingKind::kOther, "", "", "", ""},
      {"README   TXT       1234 01/15/93   9:30a", ListingKind::kOther, "", "", "", ""},
      {"File Not Found", ListingKind::kOther, "", "", "", ""},
      {"", ListingKind::kOther, "", "", "", ""},
      {"        3 file(s)       1234 bytes free", ListingKind::kOther, "", "", "", ""},
      {" Volume in drive C is DATA-1 and has a label", ListingKind::kOther, "", "", "", ""},
  };
  for (const Case& c : cases) {
    ListingLine l = ClassifyListingLine(c.line);
    EXPECT_EQ(l.kind, c.kind) << c.line;
    // A header is compared by its directory alone and kOther by its kind alone. For files and
    // subdirectories every entry field counts, so a subdirectory must leave rest empty.
    if (l.kind == ListingKind::kHeader) {
      EXPECT_EQ(l.directory, c.field1) << c.line;
    } else if (l.kind != ListingKind::kOther) {
      EXPECT_EQ(l.name, c.field1) << c.line;
      EXPECT_EQ(l.ext, c.field2) << c.line;
      EXPECT_EQ(l.rest, c.rest) << c.line;
      EXPECT_EQ(l.longName, c.longName) << c.line;
    }
  }
}

// The rest keeps its padding behind the record's own two blanks: 7 blanks stand before 1234 in the
// rest of "README", so 9 follow "README." in the record. An alias such as "CHAPTE~1" does not
// reach the record.
TEST(ComposeRecord, DirectoryNameDotExtensionTwoBlanksRest) {
  struct Case {
    const char* directory;
    const char* line;
    const char* record;
  };
  const Case cases[] = {
      {"C:\\TMP\\", "README             1234 01-15-93   9:30a",
       "C:\\TMP\\README.         1234 01-15-93   9:30a"},
      {"C:\\DOCS\\", "A        TXT         12 01-15-93  12:00a",
       "C:\\DOCS\\A.TXT           12 01-15-93  12:00a"},
      {"\\home\\my docs\\", "CHAPTE~1 TXT        123 01-15-24   9:30a chapter-one.txt",
       "\\home\\my%20docs\\chapter-one.txt          123 01-15-24   9:30a"},
      {"\\d\\", "MYNOTE~1              5 01-15-24   9:30a My%20Notes",
       "\\d\\My%20Notes.            5 01-15-24   9:30a"},
      {"\\d\\", "BASHRC~1              5 01-15-24   9:30a .bashrc",
       "\\d\\.bashrc            5 01-15-24   9:30a"},
      // "mk" gets the record's dot; "mk." keeps its own, escaped, so the two
      // records differ.
      {"\\d\\", "mk                    4 01-15-24   9:30a", "\\d\\mk.            4 01-15-24   9:30a"},
      {"\\d\\", "MK~1                  4 01-15-24   9:30a mk%2E",
       "\\d\\mk%2E            4 01-15-24   9:30a"},
  };
  for (const Case& c : cases) {
    ListingLine l = ClassifyListingLine(c.line);
    // ComposeRecord reads rest, which only a file line fills, so any other kind ends the test
    // here.
    ASSERT_EQ(l.kind, ListingKind::kFile) << c.line;
    EXPECT_EQ(ComposeRecord(c.directory, l), c.record) << c.line;
  }
}

// "Makefile" fills all 8 name columns and has a blank extension, so it gets no dot; "mk%2E" comes
// back with the dot that tells it from "mk".
TEST(RealName, FieldsJoinedByADotOrTheLongName) {
  struct Case {
    const char* line;
    const char* name;
  };
  const Case cases[] = {
      {"README   TXT       1234 01-15-93   9:30a", "README.TXT"},
      {"Makefile           1234 01-15-93   9:30a", "Makefile"},
      {"CHAPTE~1 TXT        123 01-15-24   9:30a chapter-one.txt", "chapter-one.txt"},
      {"MK~1                  4 01-15-24   9:30a mk%2E", "mk."},
  };
  for (const Case& c : cases) EXPECT_EQ(RealName(ClassifyListingLine(c.line)), c.name) << c.line;
}

}  // namespace
}  // namespace vorlane
