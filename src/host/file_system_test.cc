#include "host/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

// Each test in a scratch directory of its own.
using LineReaderFile = ScratchDir;
using ByteReaderFile = ScratchDir;

std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

// A capture file grows while it is read: a snapshot reader sees only what
// stood in it at the open, also when that is more than one read block.
TEST_F(LineReaderFile, SnapshotReadsOnlyWhatTheFileHeldAtOpen) {
  const std::string path = dir_ + "/lines";
  std::string first(100000, 'a');
  {
    std::ofstream(path, std::ios::binary) << first << "\r\nsecond\n";
  }
  for (bool snapshot : {true, false}) {
    LineReader reader;
    ASSERT_EQ(reader.Open(path, snapshot), 0);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, first);
    std::ofstream(path, std::ios::binary | std::ios::app) << "appended\n";
    std::vector<std::string> rest = ReadAll(reader);
    if (snapshot) {
      EXPECT_EQ(rest, std::vector<std::string>({"second"}));
    } else {
      EXPECT_EQ(rest.back(), "appended");
    }
    reader.Close();
  }
}

// The exact name opens directly; anything else must still reach the file by
// case folding or a dropped trailing dot, and failures keep their numbers.
TEST_F(ByteReaderFile, OpensByExactFoldedOrDottedNameAndNumbersFailures) {
  const std::string base = dir_;
  ASSERT_EQ(::mkdir((base + "/Sub").c_str(), 0755), 0);
  std::ofstream(base + "/Sub/Notes.txt", std::ios::binary) << "abc";
  std::ofstream(base + "/Sub/README", std::ios::binary) << "hello";
  struct Case {
    const char* path;  // below the directory, DOS form
    int error;
    int64_t size;
  };
  const Case cases[] = {
      {"\\Sub\\Notes.txt", 0, 3},  {"\\SUB\\NOTES.TXT", 0, 3}, {"\\sub\\readme.", 0, 5},
      {"\\Sub\\README.", 0, 5},    {"\\Sub\\nope.txt", 53, 0},  {"\\Nope\\Notes.txt", 76, 0},
      {"\\Sub\\Notes.txt\\x", 76, 0}, {"\\sub", 75, 0},
  };
  for (const Case& c : cases) {
    ByteReader reader;
    EXPECT_EQ(reader.Open(base + c.path), c.error) << c.path;
    EXPECT_EQ(reader.IsOpen(), c.error == 0) << c.path;
    if (c.error == 0) {
      EXPECT_EQ(reader.Size(), c.size) << c.path;
    }
  }
}

}  // namespace
}  // namespace vorlane
