/*
 * Checks the listing at two levels: the formatting, escaping and name tests work on entries and
 * strings held in memory, while the ListingOnDisk tests build real files, links and directories in
 * a scratch directory. On disk, a capture file is first created through TemporaryFiles, then
 * AppendDirectoryListing adds to it, and the test reads the text back. File and Dir give their
 * entries a fixed date, so that whole output lines can be compared.
 */
#include "host/directory_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

// The hour counts from 0 to 23, while the listing shows a 12-hour clock: 0:30 comes out as 12:30a,
// 12:30 as 12:30p and 21:05 as 9:05p.
ListedEntry File(const char* name, int64_t size, int hour = 9, int minute = 30) {
  ListedEntry e;
  e.name = name;
  e.size = size;
  e.modified = ClockTime{2024, 1, 15, hour, minute, 0};
  return e;
}

// The size of 0 is never seen, since "<DIR>" takes the place of the size.
ListedEntry Dir(const char* name) {
  ListedEntry e = File(name, 0);
  e.directory = true;
  return e;
}

TEST(FormatListingLines, ClassicColumnsSortedWithDotsFirst) {
  std::vector<std::string> lines = FormatListingLines({
      File("b.txt", 7), File("README.TXT", 1234), Dir("DOCS"), Dir(".."), Dir("."),
      File("a.txt", 1, 0, 30), File("A.TXT", 2, 12, 30), File("Makefile", 99, 21, 5),
      File("BIG.DAT", 12345678901), Dir("V1.2"),
  });
  const std::vector<std::string> expected = {
      ".                <DIR> 01-15-24   9:30a",
      "..               <DIR> 01-15-24   9:30a",
      "A        TXT         2 01-15-24  12:30p",  // ties of the folded name go by bytes
      "a        txt         1 01-15-24  12:30a",
      "b        txt         7 01-15-24   9:30a",
      "BIG      DAT12345678901 01-15-24   9:30a",  // a larger size widens the line
      "DOCS             <DIR> 01-15-24   9:30a",
      "Makefile            99 01-15-24   9:05p",
      "README   TXT      1234 01-15-24   9:30a",
      "V1       2       <DIR> 01-15-24   9:30a",
  };
  EXPECT_EQ(lines, expected);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 5) continue;  // the widened line
    EXPECT_EQ(lines[i].size(), 39u) << lines[i];
  }
}

TEST(FormatListingLines, LongNamesGetAnAliasAndTheirEscapedNameAfterTheTime) {
  std::vector<std::string> lines = FormatListingLines({
      File("chapter-one.txt", 123), File("chapter-two.txt", 5), File("my notes.txt", 12),
      File(".bashrc", 3), File("d.txtx", 4), Dir("Program Files"), File("x.", 1),
      File("50%.txt", 1), File("<DIR>.txt", 1),
  });
  // The order follows the real names, not the aliases, so ".bashrc" leads although its alias
  // starts with B. An alias drops the leading dot and blanks, turns "%", "<" and ">" into "_",
  // keeps up to six characters before "~" and three of the extension. CHAPTE~1 is taken by the
  // first chapter, so the second gets ~2.
  const std::vector<std::string> want = {
      "BASHRC~1             3 01-15-24   9:30a .bashrc",
      "50_~1    TXT         1 01-15-24   9:30a 50%25.txt",
      "_DIR_~1  TXT         1 01-15-24   9:30a %3CDIR%3E.txt",
      "CHAPTE~1 TXT       123 01-15-24   9:30a chapter-one.txt",
      "CHAPTE~2 TXT         5 01-15-24   9:30a chapter-two.txt",
      "D~1      TXT         4 01-15-24   9:30a d.txtx",
      "MYNOTE~1 TXT        12 01-15-24   9:30a my%20notes.txt",
      "PROGRA~1         <DIR> 01-15-24   9:30a Program%20Files",
      "X~1                  1 01-15-24   9:30a x%2E",  // "x" would be "x." in a record
  };
  EXPECT_EQ(lines, want);
}

TEST(EscapeListedName, RoundTripAndOnlyItsOwnEscapes) {
  for (const char* name : {"my notes.txt", "100%", "<DIR>", " lead and trail ", "plain", "mk.",
                           "a.b..", "."}) {
    std::string escaped = EscapeListedName(name);
    // The real name must stay a single word after the time, even with blanks at both its ends.
    EXPECT_EQ(escaped.find(' '), std::string::npos) << name;
    EXPECT_EQ(UnescapeListedName(escaped), name);
  }
  // %2F and %5C are the hex forms of "/" and "\", which the escaping never yields, so they stay as
  // text. %4 lacks its second digit.
  EXPECT_EQ(UnescapeListedName("a%2Fb%5Cc%4"), "a%2Fb%5Cc%4");  // never makes a separator
  // Only a last dot is escaped: one in the middle is no record's dot.
  EXPECT_EQ(EscapeListedName("mk."), "mk%2E");
  EXPECT_EQ(EscapeListedName("a.b..c"), "a.b..c");
}

TEST(IsOwnTemporaryFile, ListCaptureAndLeafFiles) {
  // The letter case does not matter, and a leaf file has exactly five characters between "VOR" and
  // the dot.
  for (const char* name : {"VORLANE.$$$", "VORLANE.$01", "vorlane.$99", "VOR00001.$$1", "VOR12345.$$2"})
    EXPECT_TRUE(IsOwnTemporaryFile(name)) << name;
  // Near misses by length: one or three digits after "$" instead of two, and four characters after
  // "VOR" instead of five.
  for (const char* name : {"VORLANE.TXT", "VORLANE.$1", "VORLANE.$001", "VOR0001.$$1", "VORLANE", "vor.txt"})
    EXPECT_FALSE(IsOwnTemporaryFile(name)) << name;
}

using ListingOnDisk = ScratchDir;

TEST_F(ListingOnDisk, HeaderRealCaseEntriesAndNothingOfOurOwn) {
  ASSERT_EQ(::mkdir("Sub", 0755), 0);
  Put("Sub/Notes.txt", "hello");
  Put("Sub/VORLANE.$$$", "");
  Put("Sub/VOR00001.$$1", "");
  ASSERT_EQ(::symlink("..", "Sub/up"), 0);          // a loop for a walk: left out
  ASSERT_EQ(::symlink("Notes.txt", "Sub/link.txt"), 0);  // a link to a file is a file
  // A link without a target has no place in the listing either; the line count below would show
  // it.
  ASSERT_EQ(::symlink("nowhere", "Sub/dangling"), 0);
  TemporaryFiles temporaries;
  ASSERT_EQ(temporaries.Create("VORLANE.$01"), 0);
  // The directory is asked for as SUB but stands on disk as Sub, and the header must show the real
  // case.
  ASSERT_EQ(AppendDirectoryListing("SUB\\", temporaries, "VORLANE.$01"), 0);
  // A missing directory still returns 0, because the result tells only of the capture file; the
  // failure shows as a line of text after the first listing.
  ASSERT_EQ(AppendDirectoryListing("NOPE\\", temporaries, "VORLANE.$01"), 0);
  std::string header = " Directory of " + dir_ + "/Sub";
  for (char& c : header)
    if (c == '/') c = '\\';
  std::string text = Read("VORLANE.$01");
  // Entries carry the fixed time of the files: check the names only.
  std::vector<std::string> lines;
  std::stringstream in(text);
  // getline cuts at the LF, so the CR must still be the last character of each line.
  for (std::string l; std::getline(in, l);) {
    ASSERT_FALSE(l.empty());
    ASSERT_EQ(l.back(), '\r');
    l.pop_back();
    lines.push_back(l);
  }
  // The header, two dot entries, link.txt, Notes.txt and the line of the second call make six.
  ASSERT_EQ(lines.size(), 6u) << text;
  EXPECT_EQ(lines[0], header);
  EXPECT_EQ(lines[1].substr(0, 13), ".            ");
  EXPECT_EQ(lines[2].substr(0, 13), "..           ");
  // The 5 is the length of "hello" in the target; the link's own size would be 9, the length of
  // "Notes.txt".
  EXPECT_EQ(lines[3].substr(0, 22), "link     txt         5");
  EXPECT_EQ(lines[4].substr(0, 22), "Notes    txt         5");
  EXPECT_EQ(lines[5], "File Not Found");
}

TEST_F(ListingOnDisk, WhatTheListingCannotHoldIsReportedNotWritten) {
  ASSERT_EQ(::mkdir("Sub", 0755), 0);
  Put("Sub/ok.txt", "x");
  Put("Sub/a\tb.txt", "x");
  Put("Sub/back\\slash", "x");
  ASSERT_EQ(::mkdir("Sub/d\nir", 0755), 0);
  std::vector<ListingOmission> omitted;
  TemporaryFiles temporaries;
  ASSERT_EQ(temporaries.Create("VORLANE.$01"), 0);
  ASSERT_EQ(temporaries.Create("VORLANE.$02"), 0);
  ASSERT_EQ(AppendDirectoryListing("SUB\\", temporaries, "VORLANE.$01", &omitted), 0);
  std::string text = Read("VORLANE.$01");
  EXPECT_NE(text.find("ok       txt"), std::string::npos) << text;
  EXPECT_EQ(text.find("a\tb"), std::string::npos) << text;
  EXPECT_EQ(text.find("slash"), std::string::npos) << text;
  EXPECT_EQ(text.find("d\nir"), std::string::npos) << text;
  // Sorting by name fixes the indexes used below: "a", then "b", then "d".
  std::sort(omitted.begin(), omitted.end(),
            [](const ListingOmission& a, const ListingOmission& b) { return a.name < b.name; });
  char resolved[4096];
  // Omissions carry absolute paths with links resolved, so the expected prefix is resolved too.
  ASSERT_NE(::realpath("Sub", resolved), nullptr);
  std::string real = std::string(resolved) + "/";
  ASSERT_EQ(omitted.size(), 3u);
  EXPECT_EQ(omitted[0].path, real + "a\tb.txt");
  EXPECT_FALSE(omitted[0].directory);
  EXPECT_EQ(omitted[1].name, "back\\slash");
  EXPECT_EQ(omitted[2].name, "d\nir");
  EXPECT_TRUE(omitted[2].directory);
  for (const ListingOmission& m : omitted) EXPECT_EQ(m.reason, ListingOmission::kNameNotListable);

  // The directory itself: missing, or a path the listing cannot hold.
  for (const char* dir : {"NOPE\\", "SUB\\D\nIR\\"}) {
    // Each call adds to the vector, so without this the second count would be 2.
    omitted.clear();
    ASSERT_EQ(AppendDirectoryListing(dir, temporaries, "VORLANE.$02", &omitted), 0);
    ASSERT_EQ(omitted.size(), 1u) << dir;
    EXPECT_EQ(omitted[0].name, "") << dir;
    EXPECT_EQ(omitted[0].reason, dir[0] == 'N' ? ListingOmission::kUnreadable
                                               : ListingOmission::kNameNotListable);
  }
  // Both calls return 0 and leave one plain line each; the line feed in the second path does not
  // reach the text.
  EXPECT_EQ(Read("VORLANE.$02"), "File Not Found\r\nFile Not Found\r\n");
}

TEST_F(ListingOnDisk, OnlyTheCaptureFileOfThisRunIsWritten) {
  Put("victim", "keep");
  TemporaryFiles temporaries;
  EXPECT_EQ(AppendDirectoryListing("", temporaries, "VORLANE.$02"), 53);  // never created
  // The refused call must not have made the file itself.
  EXPECT_FALSE(::access("VORLANE.$02", F_OK) == 0);
  ASSERT_EQ(temporaries.Create("VORLANE.$02"), 0);
  ASSERT_EQ(::unlink("VORLANE.$02"), 0);
  ASSERT_EQ(::symlink("victim", "VORLANE.$02"), 0);  // swapped for a link since
  // 75 is kErrPathFileAccess: the link is refused instead of followed, so the file behind it keeps
  // its text.
  EXPECT_EQ(AppendDirectoryListing("", temporaries, "VORLANE.$02"), 75);
  EXPECT_EQ(Read("victim"), "keep");
}

}  // namespace
}  // namespace vorlane
