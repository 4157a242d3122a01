/*
 * Feeds hand-written list-file records to ParseListEntry and checks the fields it leaves in the
 * current entry: the path and its parts, the standard input flag, size, date, time and stamp.
 * Every test goes through Parse, which runs one record against a fresh state and hands back the
 * return value together with the entry. Only the date and time cases vary HdrFmt; the others pass
 * 4.
 */
#include "files/list_entry.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"

namespace vorlane {
namespace {

struct Parsed {
  bool ok;
  CurrentEntry e;
};

// The state and its host end with this call, so the entry is copied out. A new state for each
// record also means that no field can be left over from the record before.
Parsed Parse(const std::string& record, int hdrFmt) {
  FakeHost host;
  RunState s(host);
  s.settings.HdrFmt = hdrFmt;
  Parsed p;
  p.ok = ParseListEntry(s, record);
  p.e = s.entry;
  return p;
}

// The base ends at the name's first dot and the extension is all that follows it: "my.notes.txt"
// gives "my" and "notes.txt", and ".bashrc" an empty base. Dots in the directory do not count, as
// "v1.2" shows.
TEST(ParseListEntry, PathSplitsIntoDirectoryBaseAndExtension) {
  struct Case {
    const char* record;
    const char* path;
    const char* dir;
    const char* base;
    const char* ext;
  };
  const Case cases[] = {
      // The dot a record adds to a name without an extension is dropped; a
      // real name's own last dot travels escaped and stays.
      {"C:\\TMP\\README.  1234 01-15-93   9:30a", "C:\\TMP\\README", "C:\\TMP\\", "README", ""},
      {"\\d\\mk.  4 01-15-24 9:30a", "\\d\\mk", "\\d\\", "mk", ""},
      {"\\d\\mk%2E  4 01-15-24 9:30a", "\\d\\mk.", "\\d\\", "mk", ""},
      {"\\d\\a.b%2E  4 01-15-24 9:30a", "\\d\\a.b.", "\\d\\", "a", "b."},
      {"\\d\\v1.2\\x.  4 01-15-24 9:30a", "\\d\\v1.2\\x", "\\d\\v1.2\\", "x", ""},
      {"C:\\DOCS\\A.TXT        12 01-15-93  12:00a", "C:\\DOCS\\A.TXT", "C:\\DOCS\\", "A", "TXT"},
      {"  A.TXT  ", "A.TXT", "", "A", "TXT"},
      {"\\d\\my.notes.txt  5 01-15-24 9:30a", "\\d\\my.notes.txt", "\\d\\", "my", "notes.txt"},
      // Escaped blanks and "%" come back as the real name.
      {"\\home\\my%20docs\\chapter%25one.txt  5 01-15-24 9:30a", "\\home\\my docs\\chapter%one.txt",
       "\\home\\my docs\\", "chapter%one", "txt"},
      {"\\d\\My%20Notes.  5 01-15-24 9:30a", "\\d\\My Notes", "\\d\\", "My Notes", ""},
      {"\\d\\.bashrc  5 01-15-24 9:30a", "\\d\\.bashrc", "\\d\\", "", "bashrc"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.record, 4);
    ASSERT_TRUE(p.ok) << c.record;
    EXPECT_EQ(p.e.EntryPath, c.path) << c.record;
    EXPECT_EQ(p.e.EntryDir, c.dir) << c.record;
    EXPECT_EQ(p.e.EntryBase, c.base) << c.record;
    EXPECT_EQ(p.e.EntryExt, c.ext) << c.record;
  }
}

// A record means standard input when "-" is all that is left without its outer blanks. With a
// directory before it "-" is a file name, and the dot the record adds is dropped as usual.
TEST(ParseListEntry, DashIsStandardInputAndADashFileIsAFile) {
  for (const char* record : {"-", "  -  "}) {
    Parsed p = Parse(record, 4);
    ASSERT_TRUE(p.ok) << record;
    EXPECT_TRUE(p.e.standardInput) << record;
    EXPECT_EQ(p.e.EntryPath, "(standard input)");
    EXPECT_EQ(p.e.EntryBase, "(standard input)");
    EXPECT_EQ(p.e.EntryDir, "");
    EXPECT_EQ(p.e.EntryExt, "");
    EXPECT_EQ(p.e.EntryStamp, "");
    EXPECT_EQ(p.e.EntryDate, "");
  }
  Parsed file = Parse("\\d\\-.  4 01-15-24 9:30a", 4);
  EXPECT_FALSE(file.e.standardInput);
  EXPECT_EQ(file.e.EntryPath, "\\d\\-");
  EXPECT_FALSE(Parse("C:\\X\\A.TXT  1 01-15-93 9:30a", 4).e.standardInput);
}

TEST(ParseListEntry, BlankRecordHoldsNoFileName) {
  EXPECT_FALSE(Parse("", 4).ok);
  EXPECT_FALSE(Parse("     ", 4).ok);
}

TEST(ParseListEntry, DateTimeAndStamp) {
  struct Case {
    const char* rest;
    int hdrFmt;
    const char* date;
    const char* time;
    const char* stamp;
  };
  // HdrFmt 4 puts the year first and turns the time to 24 hours: 9:05p becomes 21:05, 12:05a
  // becomes 00:05 and 12:45p stays 12:45. The other formats here keep the date and the a or p,
  // though under 1 a one-digit hour is still padded to 09:05p.
  const Case cases[] = {
      {"1234 01-15-93 12:00a", 4, "93-01-15", "00:00", "93-01-15 00:00 1234"},
      {"1234 01-15-93 12:00a", 0, "01-15-93", "12:00a", "01-15-93 12:00a 1234"},
      {"1234 01-15-93 12:00a", 3, "01-15-93", "12:00a", "01-15-93 12:00a 1234"},
      {"1 01-15-93 10:30a", 4, "93-01-15", "10:30", "93-01-15 10:30 1"},
      {"1 01-15-93 01:05p", 4, "93-01-15", "13:05", "93-01-15 13:05 1"},
      {"1 01-15-93 12:05a", 4, "93-01-15", "00:05", "93-01-15 00:05 1"},
      {"1 01-15-93 12:45p", 4, "93-01-15", "12:45", "93-01-15 12:45 1"},
      {"1 01-15-93 9:05p", 4, "93-01-15", "21:05", "93-01-15 21:05 1"},
      {"1 01-15-93 9:05p", 1, "01-15-93", "09:05p", "01-15-93 09:05p 1"},
      {"1 01-15-93 9:05a", 4, "93-01-15", "09:05", "93-01-15 09:05 1"},
      // Incomplete: no conversion, the stamp is what is left.
      {"1234 1-15-93 9:30a", 4, "1-15-93", "09:30a", " "},
      {"1234 01-15-93", 4, "01-15-93", "", " "},
      {"1234", 4, "", "", " "},
  };
  for (const Case& c : cases) {
    std::string record = std::string("C:\\X\\A.TXT     ") + c.rest + "   ";
    Parsed p = Parse(record, c.hdrFmt);
    ASSERT_TRUE(p.ok) << c.rest;
    EXPECT_EQ(p.e.EntryDate, c.date) << c.rest << " fmt " << c.hdrFmt;
    EXPECT_EQ(p.e.EntryTime, c.time) << c.rest << " fmt " << c.hdrFmt;
    EXPECT_EQ(p.e.EntryStamp, c.stamp) << c.rest << " fmt " << c.hdrFmt;
  }
  // A name with nothing after it leaves the stamp empty, whereas the incomplete records above
  // leave a single blank.
  Parsed bare = Parse("A.TXT", 4);
  EXPECT_EQ(bare.e.EntrySize, "");
  EXPECT_EQ(bare.e.EntryStamp, "");
  Parsed sized = Parse("A.TXT  1234 01-15-93   9:30a", 0);
  EXPECT_EQ(sized.e.EntrySize, "1234");
}

}  // namespace
}  // namespace vorlane
