#include "run/main_sequence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>

#include "host/fake_host.h"
#include "host/file_system.h"
#include "host/scratch_dir_test.h"
#include "options/geometry.h"

namespace vorlane {
namespace {

std::string Lines(int n, const std::string& word) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += word + std::to_string(i) + "\n";
  return text;
}

// A run state past validation, header format 0, printing into out.
struct ValidatedRun {
  explicit ValidatedRun(int leafEnd = 32767) {
    s.settings.HdrFmt = 0;
    s.settings.LeafEnd = leafEnd;
    DerivedGeometry d = DeriveGeometry(s.settings);
    s.settings = d.settings;
    s.geometry = d.geometry;
    s.engine.AllocateSideBuffer();
    s.output.channel = MakeMemorySink(&out);
  }
  FakeHost host;
  RunState s{host};
  std::string out;
};

class FirstPassTest : public ScratchDir {
 protected:
  // A file of the scratch directory as the list file names it (DOS form).
  std::string DosPath(const std::string& name) {
    std::string path = dir_ + "/" + name;
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
};

// The list file holds blank records between entries; each case says which
// files the pass opens and which record the list reader would give next.
TEST_F(FirstPassTest, OpensOnlyListedFilesAndStopsPastTheLastLeaf) {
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
    ValidatedRun run(c.leafEnd);
    RunState& s = run.s;
    Put("A.TXT", Lines(c.linesOfA, "a"));
    Put("B.TXT", "b\n");
    Put("C.TXT", "c\n");
    const std::string b = DosPath("B.TXT");
    Put("VORLANE.$$$", "\r\n" + DosPath("A.TXT") + " 10 01-15-24 9:30a\r\n" + b +
                           " 2 01-15-24 9:30a\r\n   \r\n" + DosPath("C.TXT") +
                           " 2 01-15-24 9:30a\r\n");
    ASSERT_EQ(s.lists.listReader.Open("VORLANE.$$$"), 0) << c.name;
    FirstPass(s);
    EXPECT_EQ(s.run.FileCount, c.fileCount) << c.name;
    std::string next;
    bool more = s.lists.listReader.ReadLine(next);
    EXPECT_EQ(more, c.next != Case::kEnd) << c.name;
    if (c.next == Case::kRecordB) {
      EXPECT_EQ(next.substr(0, b.size()), b) << c.name;
    }
    if (c.next == Case::kBlankRecord) {
      EXPECT_EQ(next.find_first_not_of(" \r"), std::string::npos) << c.name;
    }
    s.lists.listReader.Close();
  }
}

TEST_F(FirstPassTest, MissingFileFailsAndIsNotCreated) {
  ValidatedRun run;
  RunState& s = run.s;
  Put("A.TXT", "first");
  s.entry.EntryPath = dir_ + "/A.TXT";
  OpenTextFile(s);
  ASSERT_TRUE(PrintTextFile(s));
  const std::string path = dir_ + "/X.TXT-gone";
  s.entry.EntryPath = path;
  try {
    OpenTextFile(s);
    FAIL() << "opened a missing file";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 255);
  }
  EXPECT_FALSE(PathExists(path));
  EXPECT_EQ(s.output.CurrentOpenName, path);
  EXPECT_EQ(run.out, "");  // the run ends there: the leaf being composed is not sent
}

TEST_F(FirstPassTest, ReadErrorStopsWithAMessage) {
  // A sysfs attribute that reports a size but fails every read.
  const std::string path = "/sys/devices/system/cpu/cpu0/power/autosuspend_delay_ms";
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  char byte;
  bool fails = probe && std::fread(&byte, 1, 1, probe) == 0 && std::ferror(probe);
  if (probe) std::fclose(probe);
  if (!fails) GTEST_SKIP() << "no file here that fails to read";
  ValidatedRun run;
  RunState& s = run.s;
  s.entry.EntryPath = path;
  OpenTextFile(s);
  try {
    PrintTextFile(s);
    FAIL() << "read on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 255);
  }
  EXPECT_EQ(run.host.Screenshot(),
            "*** Error on File Read! <" + path + "> ***\a\n 57=ErrNbr 0=ErrLin\n");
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

// The printer is looked for when the verbose directory row stands at column
// 1 of its row: there the run finds no more memory.
class OutOfMemoryAtThePrinterHost : public FakeHost {
 public:
  const char* Getenv(const char* name) override {
    if (std::string(name) == "LPT1") throw std::bad_alloc();
    return FakeHost::Getenv(name);
  }
};

TEST_F(RunProgramTest, NoMemoryLeftIsTheOnlyTextOfItsRow) {
  Put("a.txt", "text\n");
  OutOfMemoryAtThePrinterHost host;
  host.start.args = {"/V", "A.TXT"};
  EXPECT_EQ(RunProgram(host), 255);
  const std::string screen = host.Screenshot();
  const size_t row = screen.rfind('\n', screen.size() - 2);
  EXPECT_EQ(screen.substr(row + 1), "*** Out of Memory! ***\a\n") << screen;
}

}  // namespace
}  // namespace vorlane
