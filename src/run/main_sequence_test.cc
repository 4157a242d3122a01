#include "run/main_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

#include "files/scratch_dir_test.h"
#include "host/fake_host.h"
#include "leaf/leaf_geometry.h"
#include "text/engine_test_util.h"

namespace vorlane {
namespace {

using testing::Engine;

std::string DosForm(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string Lines(int n, const std::string& word) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += word + std::to_string(i) + "\n";
  return text;
}

// The list file holds blank records between entries; each case says which
// files the pass opens and which record the list reader would give next.
TEST(FirstPass, OpensOnlyListedFilesAndStopsPastTheLastLeaf) {
  struct Case {
    const char* name;
    int leafEnd;
    int linesOfA;
    long fileCount;
    enum { kEnd, kRecordB, kBlankRecord } next;  // what the list reader gives next
  };
  const Case cases[] = {
      {"blank records are skipped and not counted", 32767, 3, 3, Case::kEnd},
      {"past LeafEnd in the middle of a file: no further record read", 1, 500, 1, Case::kRecordB},
      {"a file whose first page passes LeafEnd is opened, counted and ended", 1, 3, 2,
       Case::kBlankRecord},
  };
  for (const Case& c : cases) {
    Engine e;
    e.s.settings.LeafEnd = c.leafEnd;
    e.Derive();
    std::string a = DosForm(e.WriteFile("A.TXT", Lines(c.linesOfA, "a")));
    std::string b = DosForm(e.WriteFile("B.TXT", "b\n"));
    std::string d = DosForm(e.WriteFile("C.TXT", "c\n"));
    std::string list = DosForm(e.WriteFile("VORLANE.$$$", "\r\n" + a + " 10 01-15-24 9:30a\r\n" + b +
                                                              " 2 01-15-24 9:30a\r\n   \r\n" + d +
                                                              " 2 01-15-24 9:30a\r\n"));
    ASSERT_EQ(e.s.lists.listReader.Open(list), 0) << c.name;
    FirstPass(e.s);
    EXPECT_EQ(e.s.run.FileCount, c.fileCount) << c.name;
    std::string next;
    bool more = e.s.lists.listReader.ReadLine(next);
    EXPECT_EQ(more, c.next != Case::kEnd) << c.name;
    if (c.next == Case::kRecordB) {
      EXPECT_EQ(next.substr(0, b.size()), b) << c.name;
    }
    if (c.next == Case::kBlankRecord) {
      EXPECT_EQ(next.find_first_not_of(" \r"), std::string::npos) << c.name;
    }
    e.s.lists.listReader.Close();
  }
}

// The clock is first asked for the header of the first page, when the list
// file stands: there the run finds no more memory.
class OutOfMemoryHost : public FakeHost {
 public:
  ClockTime Now() override { throw std::bad_alloc(); }
};

using RunProgramTest = ScratchDir;

TEST_F(RunProgramTest, NoMemoryLeftEndsTheRunWithItsMessageAndItsFilesRemoved) {
  Put("a.txt", "text\n");
  for (bool noDelete : {false, true}) {
    OutOfMemoryHost host;
    host.start.args = {"/OFOUT.PRN", "A.TXT"};
    if (noDelete) host.start.args.push_back("/ND");
    EXPECT_EQ(RunProgram(host), 255);
    EXPECT_EQ(host.Screenshot(), "*** Out of Memory! ***\a\n");
    EXPECT_EQ(Exists("VORLANE.$$$"), noDelete);
  }
}

}  // namespace
}  // namespace vorlane
