#include "device/output_clash.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "files/file_descs.h"
#include "host/scratch_dir_test.h"
#include "host/fake_host.h"
#include "run/texts.h"

namespace vorlane {
namespace {

class OutputClash : public ScratchDir {
 protected:
  // Lists *.TXT as the run does, then asks about OutFile. Returns the exit
  // status, or -1 when the output may be opened.
  int Check(const std::string& outFile, bool selectedToo = true) {
    FakeHost host;
    RunState s(host);
    s.options.FileDescs = {"*.TXT"};
    ExpandFileDescs(s);
    EXPECT_EQ(s.lists.listWriter->Close(), 0);
    s.lists.listWriter.reset();
    s.settings.OutFile = outFile;
    s.settings.OutFileTyped = outFile;
    int status = -1;
    try {
      RefuseOutputThatIsAnInput(s, selectedToo);
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    screen = host.Screenshot();
    return status;
  }
  std::string screen;
};

TEST_F(OutputClash, AnOutputThatIsAnInputOrATemporaryFileIsRefused) {
  Put("a.txt", "precious\n");
  Put("b.txt", "more\n");
  Put("other.prn", "old print\n");
  ASSERT_EQ(::link("b.txt", "hard.prn"), 0);
  ASSERT_EQ(::symlink("a.txt", "soft.prn"), 0);
  struct Case {
    const char* outFile;
    bool selectedToo;
    int status;
  } const cases[] = {
      {"A.TXT", true, 255},        // the same name, its case resolved
      {"HARD.PRN", true, 255},     // another name of a selected file
      {"SOFT.PRN", true, 255},     // a link to one
      {"VORLANE.$$$", true, 255},  // the list file itself
      {"VORLANE.$$$", false, 255},
      {"A.TXT", false, -1},        // leaf printing: the inputs are read already
      {"OTHER.PRN", true, -1},
      {"NEW.PRN", true, -1},
      {"NUL", true, -1},
      {"CON", true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.outFile, c.selectedToo), c.status) << c.outFile;
    if (c.status == 255) {
      EXPECT_EQ(screen, std::string(texts::kOutputIsInputOpen) + c.outFile + "> ***\a\n")
          << c.outFile;
    }
  }
  EXPECT_EQ(Read("a.txt"), "precious\n");
  EXPECT_EQ(Read("b.txt"), "more\n");
  EXPECT_EQ(Read("other.prn"), "old print\n");
  EXPECT_FALSE(Exists("NEW.PRN"));
}

}  // namespace
}  // namespace vorlane
