/*
 * Runs ParseTokens on short option lines and checks what it leaves behind. Parse splits a line
 * into tokens, sets the defaults, parses against a FakeHost and returns settings, file
 * descriptions, screen text, shell calls and exit status in a Parsed. The tables pair tokens with
 * a pointer to the field they should change, so a new option usually needs just a new row. A few
 * tests build their own RunState, where the typed spelling or the reset itself is tested.
 */
#include "options/option_parser.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"

namespace vorlane {
namespace {

// Copies of the results, because the host and the RunState are gone when Parse returns.
struct Parsed {
  Settings settings;
  std::vector<std::string> fileDescs;
  int status = -1;  // -1: the parser returned
  std::string screen;
  int shellRuns = 0;
  std::string shellMessage;  // waiting to be told when the options are complete
};

// The tokens are stored as written, without folding, so a line has to spell its options in upper
// case. TokensTyped stays empty, and the parser then takes Tokens as the typed spelling too. The
// argument shell is what the fake host answers when /SHELL asks for a shell.
Parsed Parse(const std::string& line, ShellStart shell = ShellStart::kRan) {
  FakeHost host;
  host.shellStart = shell;
  RunState s(host);
  size_t i = 0;
  while (i < line.size()) {  // blanks only: a tab belongs to its token
    size_t e = line.find(' ', i);
    if (e == std::string::npos) e = line.size();
    // Leading and repeated blanks give no token, so the parser sees no empty one.
    if (e > i) s.options.Tokens.push_back(line.substr(i, e - i));
    i = e + 1;
  }
  // Parsing changes just the fields its tokens name, so the rest must hold their defaults first.
  ResetToDefaults(s);
  Parsed p;
  try {
    ParseTokens(s);
  } catch (const ProgramEnd& end) {
    // An invalid option leaves ParseTokens by this exception. The settings copied below then hold
    // what the tokens before it had set.
    p.status = end.status;
  }
  p.settings = s.settings;
  p.fileDescs = s.options.FileDescs;
  p.screen = host.Screenshot();
  p.shellRuns = host.shellRuns;
  p.shellMessage = s.run.ShellMessage;
  return p;
}

TEST(ParseTokens, NumbersGoToTheirFields) {
  struct Case {
    const char* tokens;
    int Settings::*field;
    int expected;
  };
  // Numbers follow ConvertNumber, so /WP2.5 gives 2 and /WPX gives 0, and /WP-1 is stored as it is
  // because the parser does not correct it. A side outside 0 to 2 becomes 0, which is also why
  // /SHELLX passes: it reads as /S with no number. /LB without a number is too short for a first
  // leaf and reads as /L with level 0, which turns Recurse off. With /TS and /TT the later one
  // counts: /TS4 sets TabStops back to 0.
  const Case cases[] = {
      {"/WP2", &Settings::WidthPages, 2},
      {"/WP2.5", &Settings::WidthPages, 2},
      {"/WP3.5", &Settings::WidthPages, 4},
      {"/WP-1", &Settings::WidthPages, -1},
      {"/WPX", &Settings::WidthPages, 0},
      {"/WP&H10", &Settings::WidthPages, 16},
      {"/WP1E1", &Settings::WidthPages, 10},
      {"/WP12ABC", &Settings::WidthPages, 12},
      {"/WP2 /WP5", &Settings::WidthPages, 5},
      {"/WC120", &Settings::WidthCols, 120},
      {"/DL70", &Settings::DepthLines, 70},
      {"/DP3", &Settings::DepthPages, 3},
      {"/HF2", &Settings::HdrFmt, 2},
      {"/TS8", &Settings::TabSize, 8},
      {"/TT8", &Settings::TabStops, 8},
      {"/TT1", &Settings::TabStops, 1},
      {"/TT16", &Settings::TabStops, 16},
      {"/TT8 /TS4", &Settings::TabStops, 0},  // the later of the two wins
      {"/TT8 /TS4", &Settings::TabSize, 4},
      {"/TS4 /TT8", &Settings::TabStops, 8},
      {"/ML5", &Settings::MarginLeft, 5},
      {"/MR6", &Settings::MarginRight, 6},
      {"/MT7", &Settings::MarginTop, 7},
      {"/MB8", &Settings::MarginBottom, 8},
      {"/S1", &Settings::SideSelect, 1},
      {"/S2", &Settings::SideSelect, 2},
      {"/S3", &Settings::SideSelect, 0},
      {"/S-1", &Settings::SideSelect, 0},
      {"/SX", &Settings::SideSelect, 0},
      {"/S1.6", &Settings::SideSelect, 2},
      {"/SHELLX", &Settings::SideSelect, 0},
      {"/LB5", &Settings::LeafBegin, 5},
      {"/LE9", &Settings::LeafEnd, 9},
      {"/L5", &Settings::RecurseLevel, 5},
      {"/L5", &Settings::Recurse, 1},
      {"/R /L0", &Settings::Recurse, 0},
      {"/R /L0", &Settings::RecurseLevel, 0},
      {"/L3 /R", &Settings::RecurseLevel, 99},
      {"/R /L3", &Settings::RecurseLevel, 3},
      {"/LB", &Settings::RecurseLevel, 0},
      {"/R /LB", &Settings::Recurse, 0},
      {"/R /LE", &Settings::Recurse, 0},
      {"/L", &Settings::Landscape, 1},
      {"/L", &Settings::Recurse, 0},
      {"/L", &Settings::RecurseLevel, 99},
      {"/IF", &Settings::IsolateFiles, 1},
      {"/IFLIST.TXT", &Settings::IsolateFiles, 0},
      {"/CP", &Settings::CodePage, kDetectCodePage},
      {"/CP65001", &Settings::CodePage, 65001},
      {"/CP850", &Settings::CodePage, 850},
      {"/CP0437", &Settings::CodePage, 437},
      {"/CP28605", &Settings::CodePage, 28605},
      {"/CP850 /CP", &Settings::CodePage, kDetectCodePage},
      {"/CP1252", &Settings::PrinterCodePage, 0},
      {"/PC850", &Settings::PrinterCodePage, 850},
      {"/PC1252 /PC437", &Settings::PrinterCodePage, 437},
      {"/PC20127", &Settings::PrinterCodePage, 20127},
      {"/PC850", &Settings::CodePage, 0},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.tokens);
    // -1 means that the parser returned, so a stored value cannot hide a run that ended early.
    EXPECT_EQ(p.status, -1) << c.tokens;
    EXPECT_EQ(p.settings.*c.field, c.expected) << c.tokens;
  }
}

TEST(ParseTokens, EveryFlagHasItsToken) {
  struct Case {
    const char* token;
    int Settings::*field;
  };
  // /R and /L are not in the parser's flag table: /R also sets RecurseLevel, and /L is the bare
  // form of a prefix that takes numbers. They are listed here because they too set one field to 1.
  const Case cases[] = {
      {"/?", &Settings::Help},
      {"/I", &Settings::Info},
      {"/8", &Settings::Ascii8},
      {"/A", &Settings::Append},
      {"/B", &Settings::Book},
      {"/D", &Settings::Duplex},
      {"/R", &Settings::Recurse},
      {"/V", &Settings::Verbose},
      {"/M", &Settings::Mono},
      {"/2F", &Settings::TwoBlankForms},
      {"/2L", &Settings::TwoBlankLines},
      {"/2C", &Settings::TwoBlankChars},
      {"/IF", &Settings::IsolateFiles},
      {"/IL", &Settings::IsolateLeaves},
      {"/JP", &Settings::JoinPages},
      {"/AL", &Settings::AddLineNums},
      {"/NE", &Settings::NoEnvOpt},
      {"/ND", &Settings::NoDelete},
      {"/NC", &Settings::NoCR},
      {"/NL", &Settings::NoLF},
      {"/B2U", &Settings::Blank2Underline},
      {"/RMO", &Settings::RowMajorOrder},
      {"/RLO", &Settings::ReverseLeafOrder},
      {"/NMX", &Settings::NoMarginXchange},
      {"/L", &Settings::Landscape},
      {"/PDF", &Settings::Pdf},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.token);
    EXPECT_EQ(p.status, -1) << c.token;
    EXPECT_EQ(p.settings.*c.field, 1) << c.token;
    // Exactly one flag: a default Settings with that field set.
    Settings expected;
    expected.*c.field = 1;
    Settings got = p.settings;
    got.RecurseLevel = expected.RecurseLevel;
    // The sum works because these fields are 0 by default. A new flag has to be added here as well
    // as to the table, or a token that sets it by mistake would go unnoticed.
    EXPECT_EQ(got.Help + got.Info + got.Ascii8 + got.Append + got.Book + got.Duplex + got.Recurse +
                  got.Verbose + got.Mono + got.TwoBlankForms + got.TwoBlankLines +
                  got.TwoBlankChars + got.IsolateFiles + got.IsolateLeaves + got.JoinPages +
                  got.AddLineNums + got.NoEnvOpt + got.NoDelete + got.NoCR + got.NoLF +
                  got.Blank2Underline + got.RowMajorOrder + got.ReverseLeafOrder +
                  got.NoMarginXchange + got.Landscape + got.Pdf,
              1)
        << c.token;
  }
}

TEST(ParseTokens, TextsAreStoredAfterTheirPrefix) {
  struct Case {
    const char* tokens;
    std::string Settings::*field;
    const char* expected;
  };
  // A bare /CH or /CV means one blank, which a token split at blanks could not hold itself. Hex
  // texts are stored unread, so /H10D is the prefix /H1 with the text 0D. /FD is accepted without
  // effect, and ChrHor keeps its default. Where an option comes twice the later text replaces the
  // earlier one.
  const Case cases[] = {
      {"/OFLPT2:", &Settings::OutFile, "LPT2:"}, {"/OFA.PRN /OFB.PRN", &Settings::OutFile, "B.PRN"},
      {"/CH", &Settings::ChrHor, " "},           {"/CH=", &Settings::ChrHor, "="},
      {"/CH==", &Settings::ChrHor, "=="},        {"/CV", &Settings::ChrVer, " "},
      {"/CV#", &Settings::ChrVer, "#"},          {"/HI1B45", &Settings::HexInit, "1B45"},
      {"/HR1B", &Settings::HexReset, "1B"},      {"/H10D", &Settings::HexSide1, "0D"},
      {"/H20A", &Settings::HexSide2, "0A"},      {"/FD", &Settings::ChrHor, "-"},
      {"/PAA4", &Settings::PaperSize, "A4"},     {"/PALETTER", &Settings::PaperSize, "LETTER"},
      {"/PAA3 /PALEGAL", &Settings::PaperSize, "LEGAL"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.tokens);
    EXPECT_EQ(p.status, -1) << c.tokens;
    EXPECT_EQ(p.settings.*c.field, c.expected) << c.tokens;
  }
}

TEST(ParseTokens, FontNamesKeepTheCaseTyped) {
  // A font file's name is looked up as typed; the option text is upper case.
  for (const char* typed : {"/FNDejaVuSansMono", "/FNfonts\\Mono.ttf"}) {
    FakeHost host;
    RunState s(host);
    s.options.TokensTyped = {typed};
    // The typed spelling is used just when both lists have the same length and the typed token
    // folds to this one; otherwise the font name would come out in upper case.
    s.options.Tokens = {FoldUpper(typed)};
    ResetToDefaults(s);
    ParseTokens(s);
    EXPECT_EQ(s.settings.FontNameTyped, std::string(typed).substr(3));
  }
}

TEST(ParseTokens, FileDescriptionsKeepTheirOrder) {
  // An option between the names does not disturb their order, and wildcards are stored as they
  // stand, not expanded.
  Parsed p = Parse("README.TXT /V *.DOC ..\\X\\?.C");
  EXPECT_EQ(p.fileDescs, (std::vector<std::string>{"README.TXT", "*.DOC", "..\\X\\?.C"}));
}

TEST(ParseTokens, InvalidOptionsEndTheRunAtTheFirstOne) {
  // Prefixes such as /OF and /WP need at least one character after them, and a flag takes nothing
  // after it, so /ILX and /NE1 fail. /WP40000 and /LB&H8000 do not fit 16 bits. /CP8.5E2 and
  // /CP&H352 both mean 850 as numbers, but a code page takes digits alone. /PC65001 fails although
  // /CP65001 is accepted, and /TT17 is refused where /S3 is quietly set to 0.
  const char* cases[] = {"/X",   "/",   "/S",       "/OF",     "/TS",   "/HF",       "/WC",
                         "/WP",  "/DL", "/DP",      "/ML",     "/MR",   "/MT",       "/MB",
                         "/HI",  "/HR", "/H1",      "/H2",     "/AX",   "/ILX",      "/NE1",
                         "/V\t", "/??", "/WP40000", "/S99999", "/L1E9", "/LB&H8000", "/2X",
                         // Code pages: a number this system converts, digits only;
                         // the printer's is one byte per character.
                         "/CP123", "/CP850X", "/CP-850", "/CP8.5E2", "/CP&H352", "/CP1255",
                         "/CP864", "/CP0", "/CP650010", "/CPX", "/PC", "/PC65001", "/PC0",
                         "/PC123", "/PCX", "/PC437.0",
                         "/PDFX", "/PD",  "/PA",      "/PAA44",  "/PAX",  "/FN",
                         // Tab stops from 1 to 16 columns.
                         "/TT", "/TT0", "/TT17", "/TT-8", "/TTX"};
  for (const char* token : cases) {
    // The /? behind the token is valid, so Help would become 1 if parsing went on.
    Parsed p = Parse(std::string(token) + " /?");
    EXPECT_EQ(p.status, 255) << token;
    // The comparison is by content, through string_view; two char pointers would compare
    // addresses.
    std::string shown = token == std::string_view("/V\t") ? "/V^I" : token;  // visible stand-in
    EXPECT_EQ(p.screen, "*** Invalid Option! <" + shown + "> ***\n") << token;
    EXPECT_EQ(p.settings.Help, 0) << token;  // a later /? is never reached
  }
}

TEST(ParseTokens, ShellRunsOnceAndParsingGoesOn) {
  const struct {
    ShellStart start;
    const char* message;
  } cases[] = {
      {ShellStart::kRan, ""},
      {ShellStart::kFailed, "*** Command Shell could not be started! ***"},
      {ShellStart::kNoTerminal,
       "*** Command Shell not started: standard input is not a terminal! ***"},
  };
  for (const auto& c : cases) {
    // The second /SHELL finds the shell already served and does nothing, while /V between them
    // shows that parsing continues whether or not the shell started.
    Parsed p = Parse("/SHELL /V /SHELL", c.start);
    EXPECT_EQ(p.status, -1);
    EXPECT_EQ(p.shellRuns, 1);
    // Told once the options are complete, where the console then writes.
    EXPECT_EQ(p.screen, "");
    EXPECT_EQ(p.shellMessage, c.message);
    EXPECT_EQ(p.settings.Verbose, 1);
  }
  // An invalid option ends the run at once: the message goes first.
  Parsed p = Parse("/SHELL /X", ShellStart::kNoTerminal);
  // The parser tells the waiting message before its own, since after the end of the run nothing
  // else would.
  EXPECT_EQ(p.screen,
            "*** Command Shell not started: standard input is not a terminal! ***\n"
            "*** Invalid Option! </X> ***\n");
}

TEST(ParseTokens, AnyNumberOfFileDescriptionsInTheirOrder) {
  std::string line;
  // The number in each name equals its index, so a lost or swapped entry shows in the checks
  // below.
  for (int i = 0; i < 5000; ++i) line += " F" + std::to_string(i);
  Parsed p = Parse(line);
  EXPECT_EQ(p.status, -1);
  EXPECT_EQ(p.screen, "");
  // An ASSERT, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(p.fileDescs.size(), 5000u);
  EXPECT_EQ(p.fileDescs[210], "F210");
  EXPECT_EQ(p.fileDescs[4999], "F4999");
}

TEST(ParseTokens, ResetRestoresEveryDefault) {
  // Moves several fields away from their defaults, so that the reset below has something to undo.
  Parsed p = Parse("/WP3 /OFX /CH= /D /R");
  EXPECT_EQ(p.status, -1);
  FakeHost host;
  RunState s(host);
  // The changed settings go into a new RunState, where ResetToDefaults is called on its own
  // without a parse after it.
  s.settings = p.settings;
  ResetToDefaults(s);
  EXPECT_EQ(s.settings.WidthPages, 1);
  EXPECT_EQ(s.settings.OutFile, "LPT1:");
  EXPECT_EQ(s.settings.ChrHor, "-");
  EXPECT_EQ(s.settings.ChrVer, "|");
  EXPECT_EQ(s.settings.Duplex, 0);
  // The line above did not change this field or the three below; they pin the default values
  // themselves.
  EXPECT_EQ(s.settings.LeafEnd, 32767);
  EXPECT_EQ(s.settings.DepthLines, 62);
  EXPECT_EQ(s.settings.TabSize, 2);
  EXPECT_EQ(s.settings.HdrFmt, 4);
}

}  // namespace
}  // namespace vorlane
