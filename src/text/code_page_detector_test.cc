/*
 * Checks the detector against hand-written byte strings, first through Scan and Verdict, then
 * through DetectCodePage reading a MemorySource. The table of whole files runs in several block
 * sizes, since the verdict must not depend on where a block ends. The smaller tests look at what
 * Scan returns, which tells a reader when it may stop.
 */
#include "text/code_page_detector.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

struct Verdict {
  int codePage;
  bool asciiOnly;
};

// Plays the reader: blocks of blockBytes, the last one shorter, until Scan returns false. An empty
// file never reaches Scan, so it gets the verdict of a fresh detector. blockBytes must be above 0,
// or at would not advance.
Verdict Detect(const std::string& file, size_t blockBytes) {
  CodePageDetector d;
  for (size_t at = 0; at < file.size(); at += blockBytes) {
    if (!d.Scan(std::string_view(file).substr(at, blockBytes))) break;
  }
  return {d.Verdict(), d.AsciiOnly()};
}

TEST(CodePageDetector, UtfEightOnlyWhenEverySequenceIsWellFormed) {
  const std::string longAscii(5000, 'x');
  struct Case {
    std::string file;
    int codePage;
    bool asciiOnly;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: \x9F and e
  // would become one escape. C0 AF spells '/' in two bytes and ED A0 80 a surrogate; UTF-8 allows
  // neither.
  const Case cases[] = {
      {"", 65001, true},
      {"plain text\r\n\f", 65001, true},
      {longAscii, 65001, true},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE2\x80\x9Cquotes\xE2\x80\x9D", 65001, false},
      {longAscii + "\xF0\x9F\x98\x80", 65001, false},
      {"\xEF\xBB\xBF" "abc", 65001, false},
      // A byte-order mark decides even when a bad byte follows.
      {"\xEF\xBB\xBF" "caf\xE9", 65001, false},
      // Code page 437 and Latin-1 files are not UTF-8.
      {"\xC9\xCD\xBB box \xBA", 437, false},
      {"caf\xE9 au lait", 437, false},
      {longAscii + "\xE9", 437, false},
      {"\xC0\xAF", 437, false},
      {"\xED\xA0\x80", 437, false},
      // Cut off at the end of the file.
      {"abc\xE2\x82", 437, false},
      {"\xEF\xBB", 437, false},
  };
  for (const Case& c : cases) {
    // One-byte blocks cut a sequence at every inner place; the largest block takes each file
    // whole.
    for (size_t block :
         {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{4096}, size_t{1} << 20}) {
      Verdict v = Detect(c.file, block);
      EXPECT_EQ(v.codePage, c.codePage) << c.file.substr(0, 40) << " in blocks of " << block;
      // After 437 or a mark the scan may have ended early, so the flag need not speak for the
      // whole file.
      if (v.codePage == 65001 && c.file.compare(0, 3, "\xEF\xBB\xBF") != 0) {
        EXPECT_EQ(v.asciiOnly, c.asciiOnly) << c.file.substr(0, 40) << " in blocks of " << block;
      }
      if (c.asciiOnly) {
        EXPECT_TRUE(v.asciiOnly);
      }
    }
  }
}

TEST(CodePageDetector, StopsAsSoonAsTheVerdictIsSettled) {
  CodePageDetector bad;
  EXPECT_FALSE(bad.Scan("ok \xFF rest"));
  // A well-formed block cannot reopen a settled verdict.
  EXPECT_FALSE(bad.Scan("\xC3\xA9"));
  EXPECT_EQ(bad.Verdict(), 437);

  CodePageDetector marked;
  // EF BB may still grow into a mark, so nothing is settled until BF arrives.
  EXPECT_TRUE(marked.Scan("\xEF\xBB"));
  EXPECT_FALSE(marked.Scan("\xBF"));
  EXPECT_EQ(marked.Verdict(), 65001);

  CodePageDetector good;
  EXPECT_TRUE(good.Scan("caf\xC3"));
  EXPECT_TRUE(good.Scan("\xA9"));
  EXPECT_EQ(good.Verdict(), 65001);
}

TEST(CodePageDetector, AMarkLikeSequenceAfterTheStartIsNoMark) {
  CodePageDetector d;
  d.Scan("A");
  d.Scan("\xBB\xBF");  // would complete EF BB BF at the start, but A stands there
  EXPECT_EQ(d.Verdict(), 437);
}

TEST(DetectCodePage, ReadsUntilTheVerdictTheEndOrTheBound) {
  const std::string utf8 = std::string(300000, 'a') + "caf\xC3\xA9";
  // The bad byte is the fourth, yet 131072 bytes are expected in kept: the block holding it is
  // read and kept whole.
  const std::string dos = "caf\x82 " + std::string(300000, 'b');
  struct Case {
    const char* name;
    std::string bytes;
    int64_t maxBytes;
    int codePage;
    bool asciiOnly;
    size_t kept;  // [bytes] read
  } cases[] = {
      {"UTF-8 is known at its end", utf8, 0, 65001, false, utf8.size()},
      {"a byte that UTF-8 has not settles it at once", dos, 0, 437, false, 131072},
      {"ASCII to the end needs no conversion", "plain\n", 0, 65001, true, 6},
      {"ASCII up to the bound: more may come", utf8, 1000, 65001, false, 1000},
      // A character cut by the bound is no fault; one cut by the end is.
      {"cut by the bound", "ab\xC3\xA9", 3, 65001, false, 3},
      {"cut by the end", "ab\xC3", 0, 437, false, 3},
  };
  for (const Case& c : cases) {
    MemorySource source(c.bytes);
    std::string kept;
    int polls = 0;
    DetectedCodePage d = DetectCodePage(source, c.maxBytes, &kept, [&polls] { ++polls; });
    EXPECT_EQ(d.error, 0) << c.name;
    EXPECT_EQ(d.codePage, c.codePage) << c.name;
    EXPECT_EQ(d.asciiOnly, c.asciiOnly) << c.name;
    EXPECT_EQ(kept, c.bytes.substr(0, c.kept)) << c.name;
    EXPECT_GE(polls, 1) << c.name;
  }
  // kept and pollAbort are both null here, so the call must manage without either. Only error is
  // checked, as nothing else holds after a failed read.
  MemorySource failing("x");
  failing.failWith = 57;
  EXPECT_EQ(DetectCodePage(failing, 0, nullptr, nullptr).error, 57);
}

}  // namespace
}  // namespace vorlane
