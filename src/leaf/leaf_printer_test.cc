/*
 * Tests the second pass on two levels: the cutter alone on strings held in memory, then the whole
 * pass on leaf files in a scratch directory with a fake host behind the run state. For the whole
 * pass, the fixture puts the run into the state the first pass leaves, runs the print, and
 * compares the bytes in OUT.PRN, the leaf files still on disk and the screen. Tests that loop over
 * cases reuse one run state, so a case must set the settings it depends on and clear away the
 * files it leaves.
 */
#include "leaf/leaf_printer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/fake_host.h"
#include "host/scratch_dir_test.h"
#include "leaf/leaf_file.h"

namespace vorlane {
namespace {

std::string CutWhole(std::string_view lineEnd, std::string_view bytes) {
  LeafLineCutter cutter(lineEnd);
  std::string out;
  cutter.Feed(bytes, &out);
  cutter.Finish(&out);
  return out;
}

// Puts a block boundary after each byte, so a CR and its LF always arrive in separate calls and
// the result rests on the flags the cutter keeps between them. The output must equal that of
// CutWhole.
std::string CutBytewise(std::string_view lineEnd, std::string_view bytes) {
  LeafLineCutter cutter(lineEnd);
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) cutter.Feed(bytes.substr(i, 1), &out);
  cutter.Finish(&out);
  return out;
}

// Only a CR cuts; an LF without one is an ordinary byte. With line end LF, "ab\ncd\n" is therefore
// a single piece without a form feed, and Finish adds a second LF after it.
TEST(LeafLineCutter, PiecesEndInTheLineEndUnlessTheLastHoldsAFormFeed) {
  struct Case {
    const char* name;
    std::string lineEnd, file, printed;
  };
  const Case cases[] = {
      {"CR LF file unchanged", "\r\n",
       "\x1b"
       "E\r\nab\r\n\r\ncd\r\n\f",
       "\x1b"
       "E\r\nab\r\n\r\ncd\r\n\f"},
      {"duplex front ends without FF", "\r\n", "ab\r\ncd\r\n", "ab\r\ncd\r\n"},
      {"empty file", "\r\n", "", ""},
      {"last piece ends at end of file", "\r\n", "ab\r\ncd", "ab\r\ncd\r\n"},
      {"lone CR gets a line end", "\r\n", "\x1b\rX\r\nab\r\n\f", "\x1b\r\nX\r\nab\r\n\f"},
      {"only one LF belongs to the CR", "\r\n", "a\r\n\nb\r\n\f", "a\r\n\nb\r\n\f"},
      {"FF piece ended by a CR keeps its line end", "\r\n", "a\f\r\nb\r\n", "a\f\r\nb\r\n"},
      {"side string with a FF before the first row", "\r\n", "\x1bl\frow one\r\nrow two\r\n",
       "\x1bl\frow one\r\nrow two\r\n"},
      {"the same with CR line ends", "\r", "\x1bl\frow one\rrow two\r",
       "\x1bl\frow one\rrow two\r"},
      {"last piece with a FF gets none", "\r\n", "a\r\nb\f", "a\r\nb\f"},
      {"CR line ends unchanged", "\r", "ab\rcd\r\f", "ab\rcd\r\f"},
      {"LF file with FF is one piece", "\n", "ab\ncd\n\f", "ab\ncd\n\f"},
      {"LF file without FF gets one LF", "\n", "ab\ncd\n", "ab\ncd\n\n"},
      {"LF before CR stays", "\r\n", "a\n\rb", "a\n\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutWhole(c.lineEnd, c.file), c.printed) << c.name;
    EXPECT_EQ(CutBytewise(c.lineEnd, c.file), c.printed) << c.name << " (byte by byte)";
  }
}

// Feeds one line of 1048576 bytes as 16 blocks of 65536, the size the printer reads at once. The
// CR and the LF come in calls of their own: the CR yields the whole line end, the LF is swallowed,
// and Finish has no open piece left to end.
TEST(LeafLineCutter, LongLinesStreamThrough) {
  std::string line(1 << 20, 'x');
  LeafLineCutter cutter("\r\n");
  std::string out;
  for (int i = 0; i < 16; ++i) cutter.Feed(std::string_view(line).substr(i << 16, 1 << 16), &out);
  cutter.Feed("\r", &out);
  cutter.Feed("\n", &out);
  cutter.Finish(&out);
  EXPECT_EQ(out, line + "\r\n");
}

class PrintLeafFilesTest : public ScratchDir {
 protected:
  // Readable markers stand in for the control strings, so their place in the output shows in a
  // plain comparison.
  PrintLeafFilesTest() {
    s.settings.IsolateLeaves = 1;
    s.settings.OutFile = s.settings.OutFileTyped = "OUT.PRN";
    s.control.InitBytes = "<init>";
    s.control.ResetBytes = "<reset>";
  }
  // Leaves 1..n as the first pass leaves them: every side written has a
  // file, one of the run's own.
  void WriteLeaves(long n, bool front, bool back) {
    for (long leaf = 1; leaf <= n; ++leaf) {
      // The print pass skips a leaf that is not marked as having files, so a file on disk alone
      // would not get printed.
      NoteLeafFileOpened(s, leaf);
      std::string tag = std::to_string(leaf);
      // Only the back side ends in a form feed, as in a duplex run where the sheet is complete
      // after its back.
      if (front) PutLeaf(LeafFileName(leaf, 1), "F" + tag + "\r\n");
      if (back) PutLeaf(LeafFileName(leaf, 2), "B" + tag + "\r\n\f");
    }
    // The print loop runs up to this number; with n = 0 it does not run at all.
    s.leafFiles.LastLeaf = n;
  }
  // Goes through the run's own temporaries, since the pass opens leaf files there and refuses a
  // file that was merely put under the same name. A failed ASSERT leaves only this helper, not the
  // calling test.
  void PutLeaf(const std::string& name, const std::string& bytes) {
    std::unique_ptr<OutputSink> file;
    ASSERT_EQ(s.temporaries.Create(name, &file), 0);
    ASSERT_EQ(file->Write(bytes), 0);
    ASSERT_EQ(file->Close(), 0);
  }
  std::string Print() {
    PrintLeafFiles(s);
    return Read("OUT.PRN");
  }
  // Must stay above s, which is built on a reference to it and is destroyed first.
  FakeHost host;
  RunState s{host};
};

// Reversing turns the order of the leaves but not of the sides: F3 still comes before B3. A side
// selection overrules duplex, so "front sides" prints no back although duplex is on.
TEST_F(PrintLeafFilesTest, LeafOrderAndSides) {
  struct Case {
    const char* name;
    int duplex, reverse, sideSelect;
    const char* body;
  };
  const Case cases[] = {
      {"duplex ascending", 1, 0, 0, "F1\r\nB1\r\n\fF2\r\nB2\r\n\fF3\r\nB3\r\n\f"},
      {"duplex reversed", 1, 1, 0, "F3\r\nB3\r\n\fF2\r\nB2\r\n\fF1\r\nB1\r\n\f"},
      {"back sides reversed", 0, 1, 2, "B3\r\n\fB2\r\n\fB1\r\n\f"},
      {"front sides", 1, 0, 1, "F1\r\nF2\r\nF3\r\n"},
      {"single-sided", 0, 0, 0, "F1\r\nF2\r\nF3\r\n"},
  };
  for (const Case& c : cases) {
    s.settings.Duplex = c.duplex;
    s.settings.ReverseLeafOrder = c.reverse;
    s.settings.SideSelect = c.sideSelect;
    WriteLeaves(3, true, true);
    // The pass itself sends only the reset bytes; the init bytes and the CR come from reopening
    // the device.
    EXPECT_EQ(Print(), std::string("<init>\r") + c.body + "<reset>") << c.name;
    for (long leaf = 1; leaf <= 3; ++leaf) {
      // The same choice as PrintedSides makes. Only a printed side is deleted, so the other one
      // must still exist.
      bool frontPrinted = c.sideSelect != 2,
           backPrinted = c.sideSelect == 2 || (c.sideSelect == 0 && c.duplex);
      EXPECT_EQ(Exists(LeafFileName(leaf, 1)), !frontPrinted) << c.name << leaf;
      EXPECT_EQ(Exists(LeafFileName(leaf, 2)), !backPrinted) << c.name << leaf;
      // Sides that were not printed are still there and would otherwise be carried into the next
      // case.
      std::filesystem::remove(LeafFileName(leaf, 1));
      std::filesystem::remove(LeafFileName(leaf, 2));
    }
  }
}

TEST_F(PrintLeafFilesTest, NoDeleteKeepsEveryLeafFile) {
  s.settings.Duplex = 1;
  s.settings.NoDelete = 1;
  WriteLeaves(2, true, true);
  Print();
  EXPECT_EQ(Read("VOR00001.$$1"), "F1\r\n");
  EXPECT_EQ(Read("VOR00002.$$2"), "B2\r\n\f");
}

TEST_F(PrintLeafFilesTest, LeafWithoutRowsIsPassedOver) {
  WriteLeaves(3, true, false);
  // Both the mark and the file have to go: with the mark still set, the missing file would end the
  // run with an open error.
  s.leafFiles.LeafHasFiles[2] = false;
  std::filesystem::remove("VOR00002.$$1");
  EXPECT_EQ(Print(), "<init>\rF1\r\nF3\r\n<reset>");
}

// Leaf 2 is marked as written but its file is gone. Leaf 1 has been printed by then and so is
// already deleted, unless NoDelete is set.
TEST_F(PrintLeafFilesTest, VanishedLeafFileFailsToOpen) {
  for (int noDelete : {0, 1}) {
    s.settings.NoDelete = noDelete;
    WriteLeaves(3, true, false);
    std::filesystem::remove("VOR00002.$$1");
    EXPECT_THROW(PrintLeafFiles(s), ProgramEnd);
    EXPECT_NE(host.Screenshot().find("*** Error on Device Open! <VOR00002.$$1> ***"),
              std::string::npos);
    EXPECT_EQ(Exists("VOR00001.$$1"), noDelete == 1);
    // Not yet printed; the failed end takes it along all the same.
    EXPECT_EQ(Exists("VOR00003.$$1"), noDelete == 1);
  }
}

TEST_F(PrintLeafFilesTest, ALeafFileNotOfThisRunIsNeverPrinted) {
  WriteLeaves(2, true, false);
  std::filesystem::rename("VOR00002.$$1", "aside");
  Put("VOR00002.$$1", "PLANTED\r\n");  // put in its place since
  EXPECT_THROW(PrintLeafFiles(s), ProgramEnd);
  EXPECT_NE(host.Screenshot().find("*** Error on Device Open! <VOR00002.$$1> ***"),
            std::string::npos);
  EXPECT_EQ(Read("OUT.PRN").find("PLANTED"), std::string::npos);
  // Deletion is on in this test, yet neither the print pass nor the failed end may remove a file
  // the run did not create.
  EXPECT_EQ(Read("VOR00002.$$1"), "PLANTED\r\n");
}

TEST_F(PrintLeafFilesTest, CreatedBackSideNotPrintedIsRemoved) {
  struct Case {
    const char* name;
    long leaves;
    int noDelete;
    bool left;
  };
  const Case cases[] = {
      {"front sides only", 2, 0, false},
      {"front sides only, no delete", 2, 1, true},
      {"no leaf written", 0, 0, false},
  };
  for (const Case& c : cases) {
    // With front sides only, the loop never reaches the back side, so its removal rests on the
    // step after the loop.
    s.settings.SideSelect = 1;
    s.settings.NoDelete = c.noDelete;
    // Reset for each case, as the state is shared and a flag left over from the case before would
    // hide whether this one set it.
    s.leafFiles.BackSideCreated = false;
    WriteLeaves(c.leaves, true, false);
    std::string backSide = LeafFileName(c.leaves, 2);
    CompleteLastBackSide(s);
    Print();
    EXPECT_EQ(Exists(backSide), c.left) << c.name;
    std::filesystem::remove(backSide);
  }
}

TEST_F(PrintLeafFilesTest, VerboseHeadingProgressAndEnd) {
  s.settings.Verbose = 1;
  s.settings.Duplex = 1;
  s.settings.ReverseLeafOrder = 1;
  // Twelve leaves in reverse make the heading read 12-1, and the progress rows get shorter on the
  // way down.
  WriteLeaves(12, true, true);
  host.screen.clear();
  s.con.Write("  Leaf-file(s) generated.");
  s.con.NewLine();
  Print();
  // No progress row shows here: each one overwrites the last, and the closing message takes the
  // place of the final one.
  EXPECT_EQ(host.Screenshot(),
            "  Leaf-file(s) generated.\n"
            "  Printing Leaf-files <Leaf12-1 Side1-2>...\n"
            "  Leaf-file(s) Printed.\n");
}

TEST_F(PrintLeafFilesTest, ProgressRowOverwritesInPlace) {
  s.settings.Verbose = 1;
  s.settings.SideSelect = 2;
  WriteLeaves(3, false, true);
  // Progress is shown before the check for files, so leaf 3 still gets its row although nothing is
  // printed for it.
  s.leafFiles.LeafHasFiles[3] = false;  // the file of leaf 3 is "missing" from here on
  std::filesystem::remove("VOR00003.$$2");
  s.leafFiles.LastLeaf = 3;
  s.settings.NoDelete = 1;
  PrintLeafFiles(s);
  s.con.Write("tail");  // shows where the cursor was left: column 1 after the last row
  EXPECT_EQ(host.Screenshot(),
            "  Printing Leaf-files <Leaf1-3 Side2-2>...\n"
            "  Leaf-file(s) Printed.\n"
            "tail");
}

}  // namespace
}  // namespace vorlane
