#include "host/paper_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/fake_host.h"
#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

class SystemPaper : public ScratchDir {
 protected:
  // The names given with PAPERCONF naming a file of these bytes.
  std::vector<std::string> From(const std::string& bytes, const char* size = nullptr) {
    Put(dir_ + "/papersize", bytes);
    FakeHost host;
    host.env["PAPERCONF"] = dir_ + "/papersize";
    if (size) host.env["PAPERSIZE"] = size;
    return SystemPaperNames(host);
  }
  using Names = std::vector<std::string>;
};

TEST_F(SystemPaper, TheFirstWordPastBlankLinesAndComments) {
  EXPECT_EQ(From("letter\n"), Names{"letter"});
  EXPECT_EQ(From("# office paper\n\n  \t\r\n\ta4 # most of the world\r\nletter\n"), Names{"a4"});
  EXPECT_EQ(From("legal\r\n"), Names{"legal"});
  EXPECT_EQ(From("  a5"), Names{"a5"});  // the last line without its line feed
  EXPECT_EQ(From("a3#note\n"), Names{"a3"});
  EXPECT_EQ(From("# nothing but comments\n\n"), Names{});
  EXPECT_EQ(From(""), Names{});
  EXPECT_EQ(From("letter\n", "legal"), (Names{"legal", "letter"}));
  EXPECT_EQ(From("letter\n", ""), Names{"letter"});  // an empty PAPERSIZE is not set
}

TEST_F(SystemPaper, AWordAcrossTheBlocksTheFileIsReadIn) {
  // Comment lines up to a word that starts just before a read block ends
  // and ends in the next one, and one that lies far into the file.
  for (size_t before : {4093u, 4095u, 4096u, 4097u, 20000u}) {
    std::string comments;
    while (comments.size() < before) comments += "# " + std::string(60, '-') + "\n";
    comments.resize(before - 1);
    comments += "\n";
    EXPECT_EQ(From(comments + "executive\nletter\n"), Names{"executive"}) << before;
    EXPECT_EQ(From(comments + "tabloid"), Names{"tabloid"}) << before;
  }
}

TEST_F(SystemPaper, NoFileNoName) {
  FakeHost host;
  host.env["PAPERCONF"] = dir_ + "/none";
  EXPECT_TRUE(SystemPaperNames(host).empty());
  host.env["PAPERCONF"] = dir_;  // a directory reads as nothing
  EXPECT_TRUE(SystemPaperNames(host).empty());
}

}  // namespace
}  // namespace vorlane
