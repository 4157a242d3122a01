/*
 * Runs option lines through the parser and the validation on a fake host and compares the outcome:
 * status, corrected settings, derived geometry, control bytes and screen text. Validate is the
 * shared path; it builds a new host and run state at each call, so cases do not affect one
 * another. The tests are mostly tables of option lines with expected values, and the boundary
 * values in them record which inputs are accepted, corrected or refused.
 */
#include "options/validation.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"
#include "options/option_parser.h"

namespace vorlane {
namespace {

// A copy of the outcome, since the host and run state end with the call to Validate. After a fatal
// fault the members hold what had been set up to that point.
struct Validated {
  int status = -1;  // -1: validation returned
  Settings settings;
  Geometry geometry;
  ControlBytes control;
  std::string screen;
};

// Parses the blank-separated tokens (a file description A is added unless
// noFiles), then validates.
Validated Validate(const std::string& line, bool noFiles = false) {
  FakeHost host;
  RunState s(host);
  size_t i = 0;
  while (i < line.size()) {
    size_t e = line.find(' ', i);
    if (e == std::string::npos) e = line.size();
    if (e > i) s.options.Tokens.push_back(line.substr(i, e - i));
    i = e + 1;
  }
  // Without a file description validation would end with 255 at its last check, hiding a success.
  if (!noFiles) s.options.Tokens.push_back("A");
  s.options.ProgramPath = "C:\\VORLANE.EXE";
  s.options.ParsedLine = " " + line + " ";
  ResetToDefaults(s);
  ParseTokens(s);
  Validated v;
  try {
    // A fatal fault arrives as a ProgramEnd exception, so the screen can still be read afterwards;
    // a normal return leaves status at -1.
    ValidateSettings(s);
  } catch (const ProgramEnd& end) {
    v.status = end.status;
  }
  v.settings = s.settings;
  v.geometry = s.geometry;
  v.control = s.control;
  v.screen = host.Screenshot();
  return v;
}

TEST(ValidateSettings, FatalErrorsWithTheirMessageAndStatus) {
  struct Case {
    const char* tokens;
    int status;
    const char* screen;
  };
  // Separators are taken off before the pages share the rest: /WP3 leaves 80 - 2 = 78 columns, 26
  // a page, and is refused; /DP4 leaves 62 - 3 = 59 lines, under 15 a page, and is refused too.
  // /HIXYZ decodes to nothing without a message of its own, whereas /HI1B4 is reported before the
  // pairing fails.
  const Case cases[] = {
      {"/HI1B", 255, "*** If either '/HIxx' or '/HRxx' exists, so must the other! ***\a\n"},
      {"/HR1B", 255, "*** If either '/HIxx' or '/HRxx' exists, so must the other! ***\a\n"},
      {"/HIXYZ /HR1B", 255, "*** If either '/HIxx' or '/HRxx' exists, so must the other! ***\a\n"},
      {"/HI1B4 /HR1B", 255,
       "*** Hex-String <1B4> is Invalid! ***\n"
       "*** If either '/HIxx' or '/HRxx' exists, so must the other! ***\a\n"},
      {"/H11B", 255, "*** If either '/H1xx' or '/H2xx' exists, so must the other! ***\a\n"},
      {"/D", 255, "*** Duplex-Printing requires both '/H1xx' & '/H2xx'! ***\a\n"},
      {"/WP3", 255, "*** Column Parameters Invalid! ***\n"},
      {"/WC300 /ML50 /MR50 /WP9", 255, "*** Column Parameters Invalid! ***\n"},
      {"/WC401", 255, "*** Maximum-Columns=<400> ***\n"},
      {"/WC30000 /WP-9", 255, "*** Maximum-Columns=<400> ***\n"},
      {"/DP4", 255, "*** Line Parameters Invalid! ***\n"},
      {"/DL211", 255, "*** Maximum-Lines=<210> ***\n"},
      {"/B", 255,
       "*** Invalid Combination of Options! ***\a\n"
       "The '/B' option requires two-sided printing.\n"
       "One of '/S1', '/S2' or '/D' must also be used.\n"},
      {"/OFCOM3:9600N81", 255, nullptr},  // the output-device display, checked elsewhere
  };
  for (const Case& c : cases) {
    Validated v = Validate(c.tokens);
    EXPECT_EQ(v.status, c.status) << c.tokens;
    if (c.screen) {
      EXPECT_EQ(v.screen, c.screen) << c.tokens;
    }
  }
  // The missing file description is found last, so the echo and the buffer line are already on the
  // screen.
  Validated none = Validate("/V", true);
  EXPECT_EQ(none.status, 255);
  EXPECT_EQ(none.screen,
            "C:\\VORLANE.EXE /V\n2% of the Leaf-Buffer will be used.\n"
            "*** No File Descriptions! ***\n");
}

TEST(ValidateSettings, ChecksComeInTheirOrder) {
  // Each line fails two checks; the earlier one is reported.
  struct Case {
    const char* tokens;
    const char* first;
  };
  const Case cases[] = {
      {"/HI1B /H11B", "*** If either '/HIxx'"},
      {"/H11B /D /WP9", "*** If either '/H1xx'"},
      {"/D /OFCOM3:9600N81", "*** Duplex-Printing"},
      {"/OFCOM3:9600N81 /WP9", "Port<3>"},
      {"/WP9 /DP9", "*** Column"},
      {"/WC401 /DL211", "*** Maximum-Columns"},
      {"/DP9 /B", "*** Line"},
      {"/DL211 /B", "*** Maximum-Lines"},
  };
  for (const Case& c : cases) {
    // With noFiles these lines also fail the final check, which must stay behind the two under
    // test.
    Validated v = Validate(c.tokens, true);
    EXPECT_EQ(v.screen.rfind(c.first, 0), 0u) << c.tokens << ": " << v.screen;
  }
}

TEST(ValidateSettings, DerivedGeometry) {
  struct Case {
    const char* tokens;
    int textCols, pageCols, textLines, pageLines, sides, sideRows;
  };
  // PageCols is TextCols less the separators, divided by the pages and rounded down: /WC100 /WP2
  // /CV=== gives (100 - 3) / 2 = 48. /WP12 is corrected to one page, which then gets the whole
  // width. /DP3 /DL63 gives (63 - 2) / 3 = 20 lines a page and 3 x 20 + 2 = 62 rows, one less than
  // TextLines. /DP0 /DL5 raises the page to 10 lines, deeper than its text.
  const Case cases[] = {
      {"", 80, 80, 62, 62, 1, 62},
      {"/WC81 /WP3", 81, 27, 62, 62, 1, 62},  // floor(79 / 3) = 26, raised to 27
      {"/WP0", 80, 80, 62, 62, 1, 62},
      {"/WP0 /WC0", 0, 27, 62, 62, 1, 62},
      {"/WC324 /WP12", 324, 324, 62, 62, 1, 62},
      {"/WC400 /WP12", 400, 400, 62, 62, 1, 62},
      {"/WC100 /WP2 /CV===", 100, 48, 62, 62, 1, 62},
      {"/WC80 /WP2 /ML5", 75, 37, 62, 62, 1, 62},
      {"/WC400 /DL210", 400, 400, 210, 210, 1, 210},
      {"/DP3", 80, 80, 62, 20, 1, 62},
      {"/DP3 /DL63", 80, 80, 63, 20, 1, 62},
      {"/DP2 /CH"
       "------------------------------------------------------------",
       80, 80, 62, 10, 1, 80},  // 2 x 10 + 60: deeper than TextLines
      {"/DP0 /DL5", 80, 80, 5, 10, 1, 10},
      {"/DL70 /MT3 /MB4", 80, 80, 63, 63, 1, 63},
      {"/S1", 80, 80, 62, 62, 2, 62},
      {"/S2", 80, 80, 62, 62, 2, 62},
      {"/D /H11B /H21C", 80, 80, 62, 62, 2, 62},
  };
  for (const Case& c : cases) {
    Validated v = Validate(c.tokens);
    EXPECT_EQ(v.status, -1) << c.tokens << ": " << v.screen;
    const Geometry& g = v.geometry;
    EXPECT_EQ(g.TextCols, c.textCols) << c.tokens;
    // The margins come off the setting too: /WC80 /ML5 leaves WidthCols at 75, the same as
    // TextCols.
    EXPECT_EQ(v.settings.WidthCols, c.textCols) << c.tokens;
    EXPECT_EQ(g.PageCols, c.pageCols) << c.tokens;
    EXPECT_EQ(g.TextLines, c.textLines) << c.tokens;
    EXPECT_EQ(v.settings.DepthLines, c.textLines) << c.tokens;
    EXPECT_EQ(g.PageLines, c.pageLines) << c.tokens;
    EXPECT_EQ(g.Sides, c.sides) << c.tokens;
    EXPECT_EQ(g.SideRows, c.sideRows) << c.tokens;
  }
}

TEST(ValidateSettings, SideDeeperThanTheBufferCanHoldIsRefused) {
  // With pages at their floor of 10 lines, two need 2 x 10 + 16000 = 16020 rows and pass; three
  // need 3 x 10 + 2 x 16400 = 32830, above the 32767 allowed.
  std::string chrHor(16400, '=');
  Validated ok = Validate("/DP2 /CH" + chrHor.substr(0, 16000));
  EXPECT_EQ(ok.status, -1);
  EXPECT_EQ(ok.geometry.SideRows, 16020);
  Validated deep = Validate("/DP3 /CH" + chrHor);
  EXPECT_EQ(deep.status, 255);
  EXPECT_EQ(deep.screen,
            "*** Chr-Hor too long! A side would need <32830> Lines (32767 at most). ***\n");
}

TEST(ValidateSettings, SilentCorrections) {
  struct Case {
    const char* tokens;
    int Settings::*field;
    int expected;
  };
  // Out-of-range values fall back to the default, not to the nearest bound: /TS10 gives 2 and
  // /ML100 gives 0, while tab sizes 0 and 9 are kept. A last leaf before the first is raised to it
  // instead: /LB50 /LE10 ends at 50. /ML99 comes with /WC200 because 80 columns could not hold
  // that margin.
  const Case cases[] = {
      {"/HF5", &Settings::HdrFmt, 4},
      {"/HF-1", &Settings::HdrFmt, 4},
      {"/HF0", &Settings::HdrFmt, 0},
      {"/TS10", &Settings::TabSize, 2},
      {"/TS0", &Settings::TabSize, 0},
      {"/TS9", &Settings::TabSize, 9},
      {"/ML100", &Settings::MarginLeft, 0},
      {"/ML99 /WC200", &Settings::MarginLeft, 99},
      {"/MR-1", &Settings::MarginRight, 0},
      {"/MT0", &Settings::MarginTop, 0},
      {"/MB40 /DL80", &Settings::MarginBottom, 40},
      {"/WP0", &Settings::WidthPages, 1},
      {"/WC400 /WP12", &Settings::WidthPages, 1},
      {"/DP0", &Settings::DepthPages, 1},
      {"/LB50 /LE10", &Settings::LeafEnd, 50},
      {"/LB-3", &Settings::LeafBegin, 1},
      {"/LB-3 /LE0", &Settings::LeafEnd, 1},
      {"/RLO", &Settings::IsolateLeaves, 1},
      {"/RLO /NMX", &Settings::IsolateLeaves, 1},
  };
  for (const Case& c : cases) {
    Validated v = Validate(c.tokens);
    EXPECT_EQ(v.status, -1) << c.tokens;
    EXPECT_EQ(v.settings.*c.field, c.expected) << c.tokens;
    // Corrections print nothing, so an empty screen is part of the result.
    EXPECT_EQ(v.screen, "") << c.tokens;
  }
}

TEST(ValidateSettings, MarginsChangeSidesUnlessNoMarginXchange) {
  struct Case {
    const char* tokens;
    Geometry::Margins side2;
  };
  // Side 2 swaps left and right by default; /RLO swaps top and bottom instead, and /NMX stops
  // both. The margins of side 2 are derived even though these runs are one-sided.
  const Case cases[] = {
      {"/ML5 /MR6 /MT7 /MB8", {6, 5, 7, 8}},
      {"/ML5 /MR6 /MT7 /MB8 /RLO", {5, 6, 8, 7}},
      {"/ML5 /MR6 /MT7 /MB8 /NMX", {5, 6, 7, 8}},
      {"/ML5 /MR6 /MT7 /MB8 /RLO /NMX", {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    Validated v = Validate(c.tokens);
    const Geometry::Margins& one = v.geometry.SideMargins[1];
    const Geometry::Margins& two = v.geometry.SideMargins[2];
    EXPECT_EQ(one.left, 5) << c.tokens;
    EXPECT_EQ(one.right, 6) << c.tokens;
    EXPECT_EQ(one.top, 7) << c.tokens;
    EXPECT_EQ(one.bottom, 8) << c.tokens;
    EXPECT_EQ(two.left, c.side2.left) << c.tokens;
    EXPECT_EQ(two.right, c.side2.right) << c.tokens;
    EXPECT_EQ(two.top, c.side2.top) << c.tokens;
    EXPECT_EQ(two.bottom, c.side2.bottom) << c.tokens;
    // 80 - 5 - 6 = 69 columns and 62 - 7 - 8 = 47 lines: a swap moves the text but leaves its size
    // alone.
    EXPECT_EQ(v.geometry.TextCols, 69) << c.tokens;
    EXPECT_EQ(v.geometry.TextLines, 47) << c.tokens;
  }
}

TEST(ValidateSettings, LineEndsAndControlBytes) {
  EXPECT_EQ(Validate("").geometry.LineEnd, "\r\n");
  EXPECT_EQ(Validate("/NC").geometry.LineEnd, "\n");
  EXPECT_EQ(Validate("/NL").geometry.LineEnd, "\r");
  // With both options a carriage return remains, so the line end is not empty.
  EXPECT_EQ(Validate("/NC /NL").geometry.LineEnd, "\r");
  // Lower-case digits and a comma between bytes are accepted in the hex strings.
  Validated v = Validate("/HI1b45 /HR1B,40 /D /H11B26 /H21B27");
  EXPECT_EQ(v.status, -1);
  EXPECT_EQ(v.control.InitBytes, "\x1B\x45");
  EXPECT_EQ(v.control.ResetBytes, "\x1B\x40");
  EXPECT_EQ(v.control.Side1Bytes, "\x1B\x26");
  EXPECT_EQ(v.control.Side2Bytes, "\x1B\x27");
  EXPECT_EQ(v.settings.OutFile, "LPT1:BIN");
}

TEST(ValidateSettings, PdfDuplexNeedsNoSideStrings) {
  // A PDF marks its own sides; the pairing rules still hold.
  EXPECT_EQ(Validate("/PDF /D").status, -1);
  EXPECT_EQ(Validate("/PDF /D /H11B").screen,
            "*** If either '/H1xx' or '/H2xx' exists, so must the other! ***\a\n");
  EXPECT_EQ(Validate("/PDF /D /B").status, -1);
  Validated book = Validate("/PDF /B");  // a booklet still needs two sides
  EXPECT_NE(book.status, -1);
  EXPECT_NE(book.screen.find("*** Invalid Combination of Options! ***"), std::string::npos);
}

TEST(ValidateSettings, LeafBufferEstimate) {
  struct Case {
    const char* tokens;
    long need;
    const char* percentLine;
  };
  // The need is TextCols x TextLines x the sides kept: /D /S1 keeps one of two sides and needs
  // 4960, like a one-sided run. The last case fills the store exactly, 168000 of 168000, and must
  // not bring the memory warning.
  const Case cases[] = {
      {"/V", 80 * 62, "2% of the Leaf-Buffer will be used."},
      {"/V /D /H11B /H21C", 2 * 80 * 62, "5% of the Leaf-Buffer will be used."},
      {"/V /D /S1 /H11B /H21C", 80 * 62, "2% of the Leaf-Buffer will be used."},
      {"/V /WC400 /DL210 /D /H11B /H21C", 2 * 400 * 210, "100% of the Leaf-Buffer will be used."},
  };
  for (const Case& c : cases) {
    Validated v = Validate(c.tokens);
    EXPECT_EQ(v.geometry.LeafBufferNeed, c.need) << c.tokens;
    std::string echo = "C:\\VORLANE.EXE " + std::string(c.tokens) + "\n";
    EXPECT_EQ(v.screen, echo + c.percentLine + "\n") << c.tokens;
  }
}

}  // namespace
}  // namespace vorlane
