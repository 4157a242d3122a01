#include "files/listing_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "files/listing_line.h"
#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

ListedEntry Entry(const char* name, bool directory = false) {
  ListedEntry e;
  e.name = name;
  e.directory = directory;
  e.size = 7;
  e.modified = ClockTime{2024, 1, 15, 9, 30, 0};
  return e;
}

// A listing as ListDirectory makes it, from entries.
CachedListing Listing(const std::vector<ListedEntry>& entries) {
  DirectoryListing listing;
  listing.text = " Directory of \\home\\ann\r\n";
  for (const std::string& line : FormatListingLines(entries)) listing.text += line + "\r\n";
  return CachedListing(std::move(listing));
}

// What a scan of the whole text acts on, found line by line: the lines
// ScanLines must give.
std::string WholeScan(const std::string& text, const NamePattern& pattern, bool subdirectories) {
  std::string out;
  std::istringstream in(text);
  bool first = true;
  for (std::string line; std::getline(in, line);) {
    std::string_view bare(line);
    bare.remove_suffix(1);  // the CR
    ListingLine entry = ClassifyListingLine(bare);
    bool take = first || entry.kind == ListingKind::kHeader ||
                (entry.kind == ListingKind::kSubdirectory && subdirectories) ||
                (entry.kind == ListingKind::kFile && SelectsEntry(pattern, entry));
    if (take) out += std::string(bare) + "\n";
    first = false;
  }
  return out;
}

// Names that meet each rule: 8.3 in both cases, long ones, several dots, a
// trailing dot, blanks, a name that is an alias elsewhere.
const std::vector<ListedEntry> kEntries = [] {
  std::vector<ListedEntry> entries;
  for (const char* name :
       {"a.txt", "A.TXT", "a.txt.", "README", "readme.", "Readme.md", "mk", "mk.", "chapter1.txt",
        "chapter10.txt", "chapter-one.txt", "my notes.txt", "notes.txt.bak", ".bashrc", "d.txtx",
        "CHAPTE~1.TXT", "50%.txt", "x y"})
    entries.push_back(Entry(name));
  for (const char* name : {".", "..", "Docs", "v1.2", "Long Dir", "a.txt"})
    entries.push_back(Entry(name, true));
  return entries;
}();

TEST(CachedListing, ScanLinesAreWhatAWholeScanActsOn) {
  CachedListing listing = Listing(kEntries);
  auto check = [&](const char* part) {
    NamePattern pattern = BuildNamePattern(part);
    for (bool subdirectories : {false, true}) {
      std::string got = listing.ScanLines(pattern, subdirectories);
      std::string want = WholeScan(listing.Text(), pattern, subdirectories);
      for (size_t at; (at = got.find('\r')) != std::string::npos;) got.erase(at, 1);
      EXPECT_EQ(got, want) << part << (subdirectories ? " with subdirectories" : "");
    }
  };
  // Exact names in either case, as typed and as the shell gives them, long
  // and whole ones, blanks that the 8-character field pads; names of none.
  for (const char* part :
       {"A.TXT", "a.txt", "A.TXT.", "README", "README.", "readme.md", "MK", "MK.", "CHAPTER1.TXT",
        "CHAPTER10.TXT", "CHAPTER-ONE.TXT", "MY NOTES.TXT"})
    check(part);
  for (const char* part :
       {"NOTES.TXT.BAK", ".BASHRC", "D.TXTX", "CHAPTE~1.TXT", "50%.TXT", "X Y", "A .TXT"})
    check(part);
  for (const char* part : {"A", "DOCS", "NONE.TXT", "", ".", ".TXT"}) check(part);
}

TEST(CachedListing, ExactNameTakesTheHeaderAndItsEntriesOnly) {
  CachedListing listing = Listing(kEntries);
  // A pattern with wildcards tests every entry itself.
  for (const char* part : {"*.TXT", "?.TXT", "MK*"})
    EXPECT_EQ(listing.ScanLines(BuildNamePattern(part), false), listing.Text()) << part;
  EXPECT_EQ(listing.ScanLines(BuildNamePattern("MK"), false),
            " Directory of \\home\\ann\r\n"
            "mk                   7 01-15-24   9:30a\r\n"
            "MK~1                 7 01-15-24   9:30a mk%2E\r\n");
  // A directory that cannot be read gives its one line.
  DirectoryListing missing;
  missing.text = "File Not Found\r\n";
  EXPECT_EQ(CachedListing(std::move(missing)).ScanLines(BuildNamePattern("A.TXT"), true),
            "File Not Found\r\n");
}

using ListingCacheOnDisk = ScratchDir;

TEST_F(ListingCacheOnDisk, EachDirectoryIsListedOnceWhileThereIsRoom) {
  Put("one/a.txt", "x");
  Put("two/b.txt", "x");
  ListingCache cache;
  std::shared_ptr<const CachedListing> first = cache.Get("ONE\\");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache.Get("ONE\\"), first);
    cache.Get("TWO\\");
  }
  EXPECT_EQ(cache.Listed(), 2);
  EXPECT_NE(first->Text().find("a        txt"), std::string::npos) << first->Text();
  // Another spelling is another listing of the same directory.
  EXPECT_EQ(cache.Get("one\\")->Text(), first->Text());
  EXPECT_EQ(cache.Listed(), 3);
}

TEST_F(ListingCacheOnDisk, LeastRecentlyUsedGoesFirstAndTheLastStays) {
  for (const char* f : {"one/a.txt", "two/b.txt", "three/c.txt"}) Put(f, "x");
  // Room for about two listings of one entry each.
  size_t one = ListingCache().Get("ONE\\")->Footprint();
  ListingCache cache(2 * one + one / 2);
  cache.Get("ONE\\");
  cache.Get("TWO\\");
  cache.Get("ONE\\");    // now the most recent
  cache.Get("THREE\\");  // TWO goes
  EXPECT_EQ(cache.Listed(), 3);
  cache.Get("ONE\\");
  EXPECT_EQ(cache.Listed(), 3);
  cache.Get("TWO\\");
  EXPECT_EQ(cache.Listed(), 4);
  // A budget smaller than any listing keeps the one just made.
  ListingCache tiny(1);
  std::shared_ptr<const CachedListing> kept = tiny.Get("ONE\\");
  EXPECT_EQ(tiny.Get("ONE\\"), kept);
  tiny.Get("TWO\\");
  tiny.Get("ONE\\");
  EXPECT_EQ(tiny.Listed(), 3);
}

}  // namespace
}  // namespace vorlane
