/*
 * Checks leaf file names, the record of leaves with files, and the back side made at the end of a
 * run. The last group works on real files in a scratch directory and looks at both the disk and
 * the run state.
 */
#include "leaf/leaf_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/fake_host.h"
#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

TEST(LeafFileName, LeafNumberEndsAtTheEighthCharacter) {
  struct Case {
    long leaf;
    int side;
    const char* name;
  };
  const Case cases[] = {
      {12, 1, "VOR00012.$$1"},    {1, 2, "VOR00001.$$2"},     {0, 2, "VOR00000.$$2"},
      {32767, 1, "VOR32767.$$1"}, {99999, 2, "VOR99999.$$2"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeafFileName(c.leaf, c.side), c.name) << c.leaf;
}

TEST(LeafFileLog, RemembersOnlyTheLeavesNoted) {
  FakeHost host;
  RunState s(host);
  NoteLeafFileOpened(s, 1);
  NoteLeafFileOpened(s, 3);
  EXPECT_TRUE(LeafHasFiles(s, 1));
  EXPECT_FALSE(LeafHasFiles(s, 2));
  EXPECT_TRUE(LeafHasFiles(s, 3));
  // The flags reach only to leaf 3, so leaf 4 is answered by the bounds check; leaf 2 is a gap
  // filled with false.
  EXPECT_FALSE(LeafHasFiles(s, 4));
  EXPECT_FALSE(LeafHasFiles(s, 0));
}

class CompleteLastBackSideTest : public ScratchDir {
 protected:
  FakeHost host;
  RunState s{host};
};

TEST_F(CompleteLastBackSideTest, MissingBackSideBecomesOneFormFeed) {
  s.leafFiles.LastLeaf = 7;
  Put("VOR00007.$$1", "front\r\n");
  CompleteLastBackSide(s);
  EXPECT_EQ(Read("VOR00007.$$2"), "\f");
  EXPECT_TRUE(s.leafFiles.BackSideCreated);
  EXPECT_EQ(s.engine.page().LeafNo, 7);
  EXPECT_EQ(s.engine.page().SideNo, 2);
  EXPECT_EQ(Read("VOR00007.$$1"), "front\r\n");
}

TEST_F(CompleteLastBackSideTest, ExistingBackSideIsLeftUntouched) {
  s.leafFiles.LastLeaf = 2;
  std::unique_ptr<OutputSink> back;
  ASSERT_EQ(s.temporaries.Create("VOR00002.$$2", &back), 0);
  ASSERT_EQ(back->Write("back\r\n\f"), 0);
  ASSERT_EQ(back->Close(), 0);
  CompleteLastBackSide(s);
  EXPECT_EQ(Read("VOR00002.$$2"), "back\r\n\f");
  EXPECT_FALSE(s.leafFiles.BackSideCreated);
}

// Put bypasses the run's TemporaryFiles, so Holds says no and Create replaces the leftover with a
// new file.
TEST_F(CompleteLastBackSideTest, ALeftoverIsNoBackSideOfThisRun) {
  s.leafFiles.LastLeaf = 2;
  Put("VOR00002.$$2", "an earlier run's back\r\n\f");
  CompleteLastBackSide(s);
  EXPECT_EQ(Read("VOR00002.$$2"), "\f");
  EXPECT_TRUE(s.leafFiles.BackSideCreated);
}

// With LastLeaf at its initial value the name is built from leaf 0, and the file is still made.
TEST_F(CompleteLastBackSideTest, NoLeafWrittenNamesLeafZero) {
  CompleteLastBackSide(s);
  EXPECT_EQ(Read("VOR00000.$$2"), "\f");
}

TEST_F(CompleteLastBackSideTest, ALinkIsRefusedNotFollowed) {
  s.leafFiles.LastLeaf = 1;
  // The link dangles: following it would create victim. Create returns 75 instead, and the run
  // ends with ProgramEnd.
  std::filesystem::create_symlink("victim", "VOR00001.$$2");
  EXPECT_THROW(CompleteLastBackSide(s), ProgramEnd);
  EXPECT_EQ(host.Screenshot(), "*** Error on Device Open! <VOR00001.$$2> ***\a\n 75=ErrNbr 0=ErrLin\n");
  EXPECT_FALSE(Exists("victim"));
  EXPECT_TRUE(std::filesystem::is_symlink("VOR00001.$$2"));
}

}  // namespace
}  // namespace vorlane
