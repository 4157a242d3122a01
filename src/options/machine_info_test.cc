/*
 * Compares the rows of MachineRows, and the path from ManualBeside, with texts built here. A
 * FakeHost supplies the variables and the program path, while files are really created in the
 * scratch directory, because the code under test looks paths up on the disk. Device nodes and
 * /bin/sh belong to the machine that runs the tests, so their expected state is looked up too. The
 * last test puts the rows on the information screen and checks that it fits.
 */
#include "options/machine_info.h"

#include <gtest/gtest.h>


#include "host/fake_host.h"
#include "host/scratch_dir_test.h"
#include "options/screens.h"
#include "run/texts.h"

namespace vorlane {
namespace {

// "  LPT1:   what ... state" with the state ending in column 79.
std::string Row(std::string label, std::string what, std::string state) {
  std::string row = "  " + label;
  row.resize(10, ' ');
  row += what;
  // Pads with blanks, but would also cut a text that is too long, and without the dots. Values
  // expected through this helper therefore have to fit, which includes the length of the scratch
  // directory's path.
  row.resize(79 - state.size(), ' ');
  return row + state;
}

// Asks the system directly and not through the code under test, so that the two answers are
// independent.
std::string Node(const std::string& path) { return ::access(path.c_str(), F_OK) == 0 ? "exists" : "missing"; }

class MachineInfo : public ScratchDir {};

TEST_F(MachineInfo, PortsShowTheirVariableOrTheNodeTheyWouldOpen) {
  Put(dir_ + "/printer.prn", "");
  FakeHost host;
  host.env = {{"LPT1", "|lp -d laser -o raw"},
              {"LPT2", dir_ + "/printer.prn"},
              {"LPT3", dir_ + "/new.prn"},
              {"COM1", dir_ + "/gone/tty"},
              {"SHELL", dir_ + "/printer.prn"}};
  // The prefix is usr in the scratch directory, where no manual was put, so the last row says
  // there is none.
  host.start.programPath = dir_ + "/usr/bin/vorlane";
  RunState s(host);
  std::vector<std::string> rows = MachineRows(s);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], Row("LPT1:", "LPT1=|lp -d laser -o raw", "print command"));
  EXPECT_EQ(rows[1], Row("LPT2:", "LPT2=" + dir_ + "/printer.prn", "exists"));
  // A printer port's variable may name a file that printing creates.
  EXPECT_EQ(rows[2], Row("LPT3:", "LPT3=" + dir_ + "/new.prn", "new file"));
  // The directory "gone" does not exist either, so "new file" is ruled out here in two ways: by
  // the port and by the path.
  EXPECT_EQ(rows[3], Row("COM1:", "COM1=" + dir_ + "/gone/tty", "missing"));
  EXPECT_EQ(rows[4], Row("COM2:", "/dev/ttyS1 (COM2 not set)", Node("/dev/ttyS1")));
  EXPECT_EQ(rows[5], Row("/SHELL", dir_ + "/printer.prn (SHELL)", "exists"));
  EXPECT_EQ(rows[6], "  Manual  not beside the program: see README.md");
}

TEST_F(MachineInfo, UnsetVariablesShowTheDefaults) {
  FakeHost host;
  RunState s(host);
  std::vector<std::string> rows = MachineRows(s);
  ASSERT_EQ(rows.size(), 7u);
  for (int port = 1; port <= 3; ++port) {
    std::string n = std::to_string(port - 1), usb = "/dev/usb/lp" + n, lp = "/dev/lp" + n;
    std::string label = "LPT" + std::to_string(port);
    // Mirrors the choice of the port: the usb node first, then the plain one, and both names when
    // neither exists.
    std::string what = Node(usb) == "exists" ? usb : Node(lp) == "exists" ? lp : usb + " or " + lp;
    std::string state = Node(usb) == "exists" || Node(lp) == "exists" ? "exists" : "missing";
    EXPECT_EQ(rows[port - 1], Row(label + ":", what + " (" + label + " not set)", state));
  }
  EXPECT_EQ(rows[3], Row("COM1:", "/dev/ttyS0 (COM1 not set)", Node("/dev/ttyS0")));
  EXPECT_EQ(rows[5], Row("/SHELL", "/bin/sh (SHELL not set)", Node("/bin/sh")));
}

TEST_F(MachineInfo, LongValuesAreCutAndControlBytesShownAsStandIns) {
  FakeHost host;
  // An octal escape takes at most three digits, so the second value holds an escape byte followed
  // by the plain text [2Jb.
  host.env = {{"LPT1", "|" + std::string(100, 'x')}, {"LPT2", "/tmp/a\033[2Jb"}};
  RunState s(host);
  std::vector<std::string> rows = MachineRows(s);
  // Beside "print command" 54 columns remain: 6 for "LPT1=|", 45 for the x's and 3 for the dots.
  EXPECT_EQ(rows[0], Row("LPT1:", "LPT1=|" + std::string(45, 'x') + "...", "print command"));
  EXPECT_NE(rows[1].find("LPT2=/tmp/a?[2Jb"), std::string::npos) << rows[1];
  for (const std::string& row : rows) EXPECT_LE(row.size(), 79u) << row;
}

TEST_F(MachineInfo, ManualBesideTheProgram) {
  // The directories build and bin share one parent, so the files put there below can be found from
  // both program paths.
  EXPECT_EQ(ManualBeside(dir_ + "/build/vorlane"), "");
  Put(dir_ + "/doc/vorlane.1", "");  // a build directory in the source tree
  EXPECT_EQ(ManualBeside(dir_ + "/build/vorlane"), dir_ + "/doc/vorlane.1");
  Put(dir_ + "/share/man/man1/vorlane.1.gz", "");  // an installed prefix
  // The page in doc is still there, so this also shows that the installed one goes first.
  EXPECT_EQ(ManualBeside(dir_ + "/bin/vorlane"), dir_ + "/share/man/man1/vorlane.1.gz");
  EXPECT_EQ(ManualBeside(""), "");

  FakeHost host;
  host.start.programPath = dir_ + "/bin/vorlane";
  RunState s(host);
  // The scratch directory is not one of the system's manual trees, so the row gives man the full
  // path.
  EXPECT_EQ(MachineRows(s).back(), "  Manual  man -l " + dir_ + "/share/man/man1/vorlane.1.gz");
}

TEST_F(MachineInfo, TheScreenFitsTwentyFiveRowsOfEightyColumns) {
  FakeHost host;
  host.env = {{"LPT1", "|lp -d laser -o raw"}};
  RunState s(host);
  BuildScreens(s);
  BuildInfoScreen(s, MachineRows(s));
  const auto& text = s.screens.text[kInfoScreen];
  // Ends as the number of the last row that has text; rows count from 1.
  int used = 0;
  for (int row = 1; row <= 25; ++row) {
    EXPECT_LE(text[row].size(), 79u) << "row " << row << ": " << text[row];
    if (!text[row].empty()) used = row;
  }
  // Rows past 25 would be dropped: the last note must still be there.
  EXPECT_EQ(text[used], std::end(texts::kInfoNoteRows)[-1].text);
  // The machine rows follow the option rows, a blank and the heading.
  const size_t lpt1 = 1 + std::size(texts::kInfoIntroRows) + std::size(texts::kInfoOptionRows) + 3;
  EXPECT_EQ(text[lpt1], "  LPT1:   LPT1=|lp -d laser -o raw                                print command");
}

}  // namespace
}  // namespace vorlane
