#include "host/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace vorlane {
namespace {

std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

// A capture file grows while it is read: a snapshot reader sees only what
// stood in it at the open, also when that is more than one read block.
TEST(LineReader, SnapshotReadsOnlyWhatTheFileHeldAtOpen) {
  char path[] = "/tmp/vorlane-lines-XXXXXX";
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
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
  ::unlink(path);
}

}  // namespace
}  // namespace vorlane
