/*
 * Checks the built screen tables row by row against fixed texts, and what reaches the console when
 * a screen is shown. The tests start from a fresh fake host and run state, and BuildScreens must
 * fill the tables before they are read or shown. Rows are numbered from 1, the title's row.
 */
#include "options/screens.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"
#include "run/console.h"
#include "version.h"

namespace vorlane {
namespace {

// The help screen as it must appear, row by row after the title.
const char* const kHelp[] = {
    " Purpose: Produce compressed, normal or expanded output with optional header,",
    "         multiple pages/side and 2-sides/leaf. Format for left/top hole anchor,",
    "         portrait/landscape, single/duplex printers and reduced white-space.",
    "         Support narrow/normal/wide leafs, parallel/serial/disk-file output.",
    " ",
    "  Syntax: VORLANE [/Options] [FileDesc] [FileDesc]              (WildCards OK!)",
    " ",
    " Options: /A=Append  /NE=No-Env-opt   /IL=Isolate-Leaves /L##=recurse-Level..99",
    "  /?=Help /R=Recurse /ND=No-Delete    /IF=Isolate-Files  /HF#=Hdr-Fmt.......0-4",
    "  /I=Info /V=Verbose /NL=No-LF           /JP=Join-Pages  /LB##=Leaf-Begin.....1",
    "  /M=Mono /8=ASCII-8 /NC=No-CR           /AL=Add-Line#s  /LE##=Leaf-End...32767",
    "  /B=Book /D=Duplex                                      /WC##=Width-Cols....80",
    "  /L=Landscape                     /2C=2-blank-Chars=>1  /WP##=Width-Pages....1",
    "  /S#=Side..2/1/0 /CVx=Chr-Ver..|  /2L=2-blank-Lines=>1  /DL##=Depth-Lines...62",
    " /TS#=Tab-Size..2 /CHx=Chr-Hor..-  /2F=2-blank-Forms=>1  /DP##=Depth-Pages....1",
    " /IFxx=Input-File......repeatable  /NMX=NoMarginXchange  /ML##=Margin-Left....0",
    " /OFxx=Output-File........(LPT1:)  /B2U=Blank2Underline  /MR##=Margin-Right...0",
    " /HIxx=Hex-Init   /H1xx=Hex-side1  /RMO=Row-Major-Order  /MT##=Margin-Top.....0",
    " /HRxx=Hex-Reset  /H2xx=Hex-side2  /RLO=ReversLeafOrder  /MB##=Margin-Bottom..0",
};

TEST(Screens, HelpRowsExactlyAsListed) {
  FakeHost host;
  RunState s(host);
  BuildScreens(s);
  const auto& text = s.screens.text[kHelpScreen];
  // kHelp starts at row 2, so its 19 entries end with kHelp[18] in row 20.
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(text[row], kHelp[row - 2]) << "row " << row;
  // The option list starts at row 9 and its rows share one width, so a longer default or name must
  // take its columns from the dots or blanks beside it.
  for (int row = 9; row <= 20; ++row) EXPECT_EQ(text[row].size(), 79u) << "row " << row;
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(text[row], "") << "row " << row;
  EXPECT_EQ(TitleLine(), std::string("VORLANE ") + VORLANE_VERSION + " - Print Text-file Utility");
}

TEST(Screens, ShowScreenPrintsNothingForEmptyRows) {
  FakeHost host;
  RunState s(host);
  BuildScreens(s);
  ShowScreen(s, kHelpScreen);
  std::string want = TitleLine() + "\n";
  // A row of one blank is not empty: it takes a line on the console, though the screenshot shows
  // no trailing blank. Rows 21 to 25 are empty and add not even a line end.
  for (const char* row : kHelp) want += std::string(row == std::string(" ") ? "" : row) + "\n";
  EXPECT_EQ(host.Screenshot(), want);
}

TEST(Screens, InformationScreenFitsTheConsoleAndUsesTheScheme) {
  FakeHost host;
  RunState s(host);
  BuildScreens(s);
  const auto& text = s.screens.text[kInfoScreen];
  EXPECT_EQ(text[1], TitleLine());
  bool high = false;
  for (int row = 1; row <= 25; ++row) {
    EXPECT_LE(text[row].size(), 79u) << "row " << row;
    high = high || s.screens.color[kInfoScreen][row] == s.colors.ColorHigh;
  }
  EXPECT_TRUE(high);
  std::string all;
  for (int row = 1; row <= 25; ++row) all += text[row] + "\n";
  for (const char* word : {"/SHELL", "/FD", "man vorlane", "On this machine:", "VOR...", "/NE",
                           "/CPnnn", "/PCnnn", "65001", "/PDF", "/PAxx", "/FNxx", "Landscape"}) {
    EXPECT_NE(all.find(word), std::string::npos) << word;
  }

  // The tables hold the colours of the scheme in force when they were built, so a change of scheme
  // needs another BuildScreens. In monochrome the information screen may mix 7 and 15, while the
  // help screen stays at 7.
  UseMonochrome(s);
  BuildScreens(s);
  for (int row = 1; row <= 25; ++row) {
    int c = s.screens.color[kInfoScreen][row];
    EXPECT_TRUE(c == 7 || c == 15) << "row " << row;
    EXPECT_EQ(s.screens.color[kHelpScreen][row], 7);
  }
}

}  // namespace
}  // namespace vorlane
