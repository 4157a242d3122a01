/*
 * Checks on a real directory that TemporaryFiles touches only files it created itself. The tests
 * plant files, links, a FIFO or a directory under the names in use, then compare the returned
 * error, what Holds says and what is left on disk. Sinks that were written to are closed before
 * the content is read back.
 */
#include "host/temporary_files.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

using TemporaryFilesTest = ScratchDir;

constexpr uid_t kOtherUser = 65534;

// What stood under the name before the run, and what Create must make of it.
struct Leftover {
  const char* what;
  std::function<void()> plant;
  int error;  // 0: replaced by a new empty file
};

TEST_F(TemporaryFilesTest, CreateReplacesOnlyARegularFileOfThisUser) {
  const Leftover cases[] = {
      {"nothing", [] {}, 0},
      {"a file of this user", [] { Put("VORLANE.$$$", "old record\r\n"); }, 0},
      {"a link to a file", [] { ASSERT_EQ(::symlink("victim", "VORLANE.$$$"), 0); }, 75},
      {"a dangling link", [] { ASSERT_EQ(::symlink("ghost", "VORLANE.$$$"), 0); }, 75},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("VORLANE.$$$", 0666), 0); }, 75},
      {"a directory", [] { ASSERT_EQ(::mkdir("VORLANE.$$$", 0755), 0); }, 75},
  };
  // Each case gets its own TemporaryFiles, so Create meets the leftover with no record of the
  // name, and a fresh victim, so a write through the link would show.
  for (const Leftover& c : cases) {
    Put("victim", "keep");
    c.plant();
    TemporaryFiles files;
    std::unique_ptr<OutputSink> sink;
    EXPECT_EQ(files.Create("VORLANE.$$$", &sink), c.error) << c.what;
    EXPECT_EQ(files.Holds("VORLANE.$$$"), c.error == 0) << c.what;
    EXPECT_EQ(sink != nullptr, c.error == 0) << c.what;
    EXPECT_EQ(Read("victim"), "keep") << c.what;
    // Opening the dangling link with plain O_CREAT would have made its target.
    EXPECT_FALSE(Exists("ghost")) << c.what;
    struct stat st;
    ASSERT_EQ(::lstat("VORLANE.$$$", &st), 0) << c.what;
    if (c.error == 0) {
      EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
      EXPECT_EQ(st.st_size, 0) << c.what;
      EXPECT_EQ(st.st_mode & 0777, 0600u) << c.what;  // it holds the text being printed
    } else {
      EXPECT_FALSE(S_ISREG(st.st_mode)) << c.what;  // the leftover stays as it was
    }
    // remove_all takes a directory as well as a file, and removes a link itself rather than its
    // target.
    std::filesystem::remove_all("VORLANE.$$$");
    std::filesystem::remove("victim");
  }
}

TEST_F(TemporaryFilesTest, AnotherUsersFileIsNeverTouched) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
  Put("VORLANE.$01", " Directory of \\etc\r\n");
  ASSERT_EQ(::chmod("VORLANE.$01", 0666), 0);
  ASSERT_EQ(::chown("VORLANE.$01", kOtherUser, kOtherUser), 0);
  TemporaryFiles files;
  EXPECT_EQ(files.Create("VORLANE.$01"), 70);  // even though root could remove it
  EXPECT_FALSE(files.Holds("VORLANE.$01"));
  std::unique_ptr<OutputSink> sink;
  // The refused Create left no record, so this call and the next two end at the lookup with 53,
  // before anything is opened or deleted by name.
  EXPECT_EQ(files.OpenToAppend("VORLANE.$01", &sink), 53);
  LineReader reader;
  EXPECT_EQ(files.OpenToRead("VORLANE.$01", reader), 53);
  EXPECT_EQ(files.Remove("VORLANE.$01"), 53);
  files.RemoveAll();
  EXPECT_EQ(Read("VORLANE.$01"), " Directory of \\etc\r\n");
}

TEST_F(TemporaryFilesTest, OnlyTheFileCreatedIsReopenedOrRemoved) {
  TemporaryFiles files;
  std::unique_ptr<OutputSink> sink;
  ASSERT_EQ(files.Create("VOR00001.$$1", &sink), 0);
  ASSERT_EQ(sink->Write("side one\r\n"), 0);
  ASSERT_EQ(sink->Close(), 0);
  ASSERT_EQ(files.OpenToAppend("VOR00001.$$1", &sink), 0);
  ASSERT_EQ(sink->Write("more\r\n"), 0);
  ASSERT_EQ(sink->Close(), 0);
  LineReader reader;
  ASSERT_EQ(files.OpenToRead("VOR00001.$$1", reader), 0);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "side one");
  reader.Close();

  // Put aside and replaced by another file of the same name: neither read,
  // written nor removed.
  ASSERT_EQ(::rename("VOR00001.$$1", "aside"), 0);
  // The first file still exists as aside, so its inode number is in use and the planted file is
  // sure to have another.
  Put("VOR00001.$$1", "planted");
  EXPECT_EQ(files.OpenToRead("VOR00001.$$1", reader), 75);
  EXPECT_EQ(files.OpenToAppend("VOR00001.$$1", &sink), 75);
  // Holds by name consults the record alone, not the disk, so it stays true until RemoveAll clears
  // the record.
  EXPECT_TRUE(files.Holds("VOR00001.$$1"));
  files.RemoveAll();
  EXPECT_EQ(Read("VOR00001.$$1"), "planted");
  EXPECT_EQ(Read("aside"), "side one\r\nmore\r\n");
  EXPECT_FALSE(files.Holds("VOR00001.$$1"));
}

// A capture file that serves several descriptions is read from where the
// lines of one begin; a snapshot still ends where the file ended at the open.
TEST_F(TemporaryFilesTest, LinesAreReadFromAnOffset) {
  TemporaryFiles files;
  std::unique_ptr<OutputSink> sink;
  ASSERT_EQ(files.Create("VORLANE.$01", &sink), 0);
  ASSERT_EQ(sink->Write("first\r\nsecond\r\nthird\r\n"), 0);
  ASSERT_EQ(sink->Close(), 0);
  struct Case {
    int64_t from;
    std::vector<std::string> lines;
  };
  // The lines take 7, 8 and 7 bytes, so they start at 0, 7 and 15 and the file ends at 22. Offset
  // 9 falls two bytes into the second line and gives its rest; 22 and 40 give no lines rather than
  // an error.
  const Case cases[] = {
      {0, {"first", "second", "third"}},
      {7, {"second", "third"}},
      {9, {"cond", "third"}},
      {22, {}},
      {40, {}},
  };
  for (const Case& c : cases) {
    LineReader reader;
    ASSERT_EQ(files.OpenToRead("VORLANE.$01", reader, true, c.from), 0);
    ASSERT_EQ(files.OpenToAppend("VORLANE.$01", &sink), 0);
    ASSERT_EQ(sink->Write("later\r\n"), 0);  // after the open: not in the snapshot
    ASSERT_EQ(sink->Close(), 0);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.from;
    reader.Close();
    // Creating the name again drops the file with the appended line, so that the next case starts
    // from the same 22 bytes.
    ASSERT_EQ(files.Create("VORLANE.$01", &sink), 0);
    ASSERT_EQ(sink->Write("first\r\nsecond\r\nthird\r\n"), 0);
    ASSERT_EQ(sink->Close(), 0);
  }
}

TEST_F(TemporaryFilesTest, RemoveForgetsAndRemoveAllTakesTheRest) {
  TemporaryFiles files;
  for (const char* name : {"VORLANE.$$$", "VORLANE.$01", "VOR00001.$$1", "VOR00001.$$2"})
    ASSERT_EQ(files.Create(name), 0) << name;
  // Has the form of a leaf file name but was never passed to Create; the name alone must not be
  // enough to delete it.
  Put("VOR00002.$$1", "not ours");
  EXPECT_EQ(files.Remove("VORLANE.$01"), 0);
  EXPECT_FALSE(Exists("VORLANE.$01"));
  EXPECT_FALSE(files.Holds("VORLANE.$01"));
  EXPECT_EQ(files.Remove("VORLANE.$01"), 53);
  EXPECT_EQ(files.Remove("VOR00002.$$1"), 53);
  // Taken while the file exists, because after RemoveAll the path has no id to give.
  FileId id;
  ASSERT_TRUE(RegularFileId("VOR00001.$$2", &id));
  EXPECT_TRUE(files.Holds(id));
  files.RemoveAll();
  EXPECT_FALSE(files.Holds(id));
  for (const char* name : {"VORLANE.$$$", "VOR00001.$$1", "VOR00001.$$2"})
    EXPECT_FALSE(Exists(name)) << name;
  EXPECT_EQ(Read("VOR00002.$$1"), "not ours");
}

}  // namespace
}  // namespace vorlane
