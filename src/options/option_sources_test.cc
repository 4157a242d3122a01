/*
 * Checks how options are gathered, mostly by running CollectOptions against a fake host and
 * comparing what it leaves behind. Collect builds a new host and state per call, turns a program
 * end into a status, and copies out settings, option text, colours and console text, so its cases
 * share no state. The functions that gather environment text, restore slashes or retype a line are
 * also called directly, and the last tests push large and random input through the whole path.
 */
#include "options/option_sources.h"

#include <gtest/gtest.h>

#include <random>

#include "host/fake_host.h"
#include "options/screens.h"

namespace vorlane {
namespace {

// Holds copies, because the host and the run state are gone once Collect returns. The status keeps
// -1 unless a ProgramEnd was caught, which tells a normal return from an exit with 0.
struct Outcome {
  int status = -1;  // -1: CollectOptions returned
  Settings settings;
  OptionText options;
  ColorScheme colors;
  int screenColor = 0;  // colour stored for help row 2
  std::string screen;
  int shellRuns = 0;
};

Outcome Collect(std::vector<std::string> args, std::vector<std::string> env = {}) {
  FakeHost host;
  host.start.args = std::move(args);
  host.start.environment = std::move(env);
  host.start.programPath = "/usr/bin/vorlane";
  RunState s(host);
  // CollectOptions rebuilds the screens only for /M, so the help text has to be in the tables
  // beforehand.
  BuildScreens(s);
  Outcome o;
  try {
    CollectOptions(s);
  } catch (const ProgramEnd& end) {
    o.status = end.status;
  }
  o.settings = s.settings;
  o.options = s.options;
  o.colors = s.colors;
  o.screenColor = s.screens.color[kHelpScreen][2];
  o.screen = host.Screenshot();
  o.shellRuns = host.shellRuns;
  return o;
}

std::string Title() { return TitleLine() + "\n"; }

// "VORLANE" and the version: the title line up to its tail.
std::string VersionRow() {
  std::string title = TitleLine();
  return title.substr(0, title.find(" - ")) + "\n";
}

TEST(CollectOptions, EarlyDispatchAndScreens) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    const char* screenStart;  // "help", "info" or the exact console text
  };
  // An empty line or a lone "/I" ends before any parsing, so the bad /X in VOR goes unseen. With a
  // second argument the line must first parse, which is why "/?" beside "/X" gives 255 and not
  // help. An option from VOR is met only in the second pass, after the command line alone has been
  // accepted.
  const Case cases[] = {
      {{}, {"VORLANE=/X"}, 0, "help"},  // no tail: help, whatever the environment
      {{"  ", ""}, {}, 0, "help"},
      {{"/?"}, {}, 0, "help"},
      {{"/i"}, {"VOR=/X"}, 0, "info"},  // before the environment is looked at
      {{" /I "}, {}, 0, "info"},
      {{"--help"}, {}, 0, "help"},
      {{"-h"}, {}, 0, "help"},
      {{"A.TXT", "-h", "/V"}, {}, 0, "help"},
      {{"--version"}, {}, 0, "version"},
      {{"/WP9", "A.TXT", "--version"}, {"VOR=/X"}, 0, "version"},  // before anything else
      {{"/?", "/V"}, {}, 0, "help"},  // not the early dispatch, but the first pass
      {{"/?", "/I"}, {}, 0, "info"},  // information wins
      {{"A.TXT"}, {"VOR=/?"}, 0, "help"},
      {{"/?", "/X"}, {}, 255, "*** Invalid Option! </X> ***\n"},
      {{"/V", "A"}, {"VOR=/X"}, 255,
       "*** Invalid Option! </X> ***\n"
       "It came from the environment variable VOR; /NE ignores VOR... variables.\n"},
      {{"/NE", "A"}, {"VOR=/X"}, -1, ""},
  };
  for (const Case& c : cases) {
    Outcome o = Collect(c.args, c.env);
    std::string name = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(o.status, c.status) << name;
    std::string want = c.screenStart;
    if (want == "version") {
      EXPECT_EQ(o.screen, VersionRow()) << name;
      EXPECT_EQ(VersionRow().substr(0, 8), "VORLANE ");
    } else if (want == "help" || want == "info") {
      EXPECT_EQ(o.screen.substr(0, Title().size()), Title()) << name;
      bool isHelp = o.screen.find(" Options: /A=Append") != std::string::npos;
      EXPECT_EQ(isHelp, want == "help") << name;
    } else {
      EXPECT_EQ(o.screen, want) << name;
    }
  }
}

// Tokens come from the separated line, ParsedLine from the trimmed one before separation:
// "file.txt/v/wp2" gives three tokens yet stays one word in ParsedLine. In the row with padded
// arguments, the five blanks between /V and A.B are two from each argument and one that joins
// them.
TEST(CollectOptions, TokensOfThePass) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> tokens;
    const char* parsedLine;
  };
  const Case cases[] = {
      {{"file.txt/v/wp2"}, {"FILE.TXT", "/V", "/WP2"}, " FILE.TXT/V/WP2 "},
      {{"/a/b2u", "x"}, {"/A", "/B2U", "X"}, " /A/B2U X "},
      {{"/CV/"}, {}, ""},  // invalid: see below
      {{"  /V  ", "  a.b  "}, {"/V", "A.B"}, " /V     A.B "},
      {{"\xE4rger.txt"}, {"\xE4RGER.TXT"}, " \xE4RGER.TXT "},  // only a-z fold
  };
  for (const Case& c : cases) {
    Outcome o = Collect(c.args);
    if (c.tokens.empty()) continue;
    EXPECT_EQ(o.status, -1) << c.args[0];
    EXPECT_EQ(o.options.Tokens, c.tokens) << c.args[0];
    EXPECT_EQ(o.options.ParsedLine, c.parsedLine) << c.args[0];
  }
  Outcome cv = Collect({"/CV/"});
  EXPECT_EQ(cv.status, 255);
  EXPECT_EQ(cv.screen, "*** Invalid Option! </> ***\n");
  Outcome tab = Collect({"/V\t/WP2"});
  EXPECT_EQ(tab.screen, "*** Invalid Option! </V^I> ***\n");  // the tab stays in the token
}

TEST(CollectOptions, EnvironmentEntries) {
  // Two blanks follow x: "VORX=" adds one for its empty value and the next entry adds its own.
  // "VOR=" is too short to count, "vor" fails the case-sensitive match, and "VORA=b=c" is cut at
  // its first "=".
  EXPECT_EQ(GatherEnvOptions({"VOR=x", "VOR=", "VOX=x", "VORX=", "vor=y", "VORLANE", "PATH=/b",
                              "VORLANE=/wp2 /DP2", "VORA=b=c", "VO=abc"}),
            " x  /wp2 /DP2 b=c");
}

TEST(CollectOptions, AnInvalidOptionFromTheEnvironmentNamesItsVariable) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    const char* screen;
  };
  const std::string from = "It came from the environment variable ";
  const std::string tail = "; /NE ignores VOR... variables.\n";
  const Case cases[] = {
      // A path in a variable that is not meant for this program falls apart
      // at its slashes; the first piece is the one refused.
      {{"A.TXT"}, {"HOME=/root", "VORTEX_HOME=/opt/vortex"}, "/OPT"},
      // Tokens are counted across variables: the second one's third token.
      {{"A.TXT"}, {"VORLANE=/WP2 /DP2", "VORX=/v/hf1 /Q"}, "/Q"},
      {{"A.TXT"}, {"VOR=/WP2", "VORX=", "VORB=/x"}, "/X"},
  };
  for (const Case& c : cases) {
    Outcome o = Collect(c.args, c.env);
    EXPECT_EQ(o.status, 255);
    // Each row puts the variable at fault last. In the third row the counts are 1, 0 and 1, so
    // token 1 passes over the empty VORX and lands on VORB.
    std::string variable = c.env.back().substr(0, c.env.back().find('='));
    EXPECT_EQ(o.screen, "*** Invalid Option! <" + std::string(c.screen) + "> ***\n" + from +
                            variable + tail)
        << c.env.back();
  }
  // The same option on the command line, even with variables set, is the
  // plain message: the first pass sees the command line alone.
  Outcome own = Collect({"/Q", "A.TXT"}, {"VORLANE=/WP2"});
  EXPECT_EQ(own.screen, "*** Invalid Option! </Q> ***\n");
}

TEST(TypedSlashes, PathArgumentsGetTheirSlashBack) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
    const char* echo;
  };
  // The lookup takes whole folded words. "/v" is stored as "\V", which the line does not hold, so
  // the option /V is left alone; "file.txt/v/wp2" is likewise stored with "\" and finds no match.
  const Case cases[] = {
      {"/V BIG\\BIG.TXT", {"/v", "big/big.txt"}, "/V BIG/BIG.TXT"},
      {"/OFOUT\\A.PRN /IFLISTS\\X.PAR \\TMP\\A.TXT",
       {"/OFout/a.prn", "/IFlists/x.par", "/tmp/a.txt"},
       "/OFOUT/A.PRN /IFLISTS/X.PAR /TMP/A.TXT"},
      // A "\" typed as such stays; so do words from elsewhere, and blanks.
      {"/WP2  C:\\DOCS\\A.TXT DOCS\\B.TXT", {"C:\\DOCS\\A.TXT", "docs/b.txt"},
       "/WP2  C:\\DOCS\\A.TXT DOCS/B.TXT"},
      {"/CH\\ X\\Y", {"/CH\\", "a/b"}, "/CH\\ X\\Y"},
      // An argument that was not a path kept its "/" and split into options.
      {"FILE.TXT/V/WP2", {"file.txt/v/wp2"}, "FILE.TXT/V/WP2"},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedSlashes(c.line, c.args), c.echo) << c.line;
}

TEST(CollectOptions, EnvironmentGoesFirstAndIsMergedOnce) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int widthPages, depthPages;
    const char* parsedLine;
  };
  // The last option of a kind wins, so "/WP2 /DP2 /WP4" gives width 4 and depth 2. "VORX=" still
  // counts as environment text, being one blank, and costs a pass that leaves the line as it was.
  const Case cases[] = {
      {{"/WP4", "FILE.TXT"}, {"VORLANE=/WP2 /DP2"}, 4, 2, " /WP2 /DP2 /WP4 FILE.TXT "},
      {{"/WP4", "/NE", "FILE.TXT"}, {"VORLANE=/WP2 /DP2"}, 4, 1, " /WP4 /NE FILE.TXT "},
      // /NE from the environment comes too late to keep it out
      {{"/DP3", "A"}, {"VOR=/ne /wp2"}, 2, 3, " /NE /WP2 /DP3 A "},
      {{"A"}, {"VOR1=/WP2", "VOR2=/WP3 /DP2"}, 3, 2, " /WP2 /WP3 /DP2 A "},
      {{"A"}, {"VORX="}, 1, 1, " A "},
  };
  for (const Case& c : cases) {
    Outcome o = Collect(c.args, c.env);
    EXPECT_EQ(o.status, -1) << c.parsedLine;
    EXPECT_EQ(o.settings.WidthPages, c.widthPages) << c.parsedLine;
    EXPECT_EQ(o.settings.DepthPages, c.depthPages) << c.parsedLine;
    EXPECT_EQ(o.options.ParsedLine, c.parsedLine);
    // Text left over is allowed only when /NE kept it from being merged.
    EXPECT_TRUE(o.options.EnvOptions.empty() || o.settings.NoEnvOpt);
  }
}

TEST(CollectOptions, ShellRunsOnceWhateverThePasses) {
  // With VOR set the line is parsed twice, and in the last case the second pass meets /SHELL two
  // times.
  EXPECT_EQ(Collect({"/SHELL", "A"}).shellRuns, 1);
  EXPECT_EQ(Collect({"/SHELL", "A"}, {"VOR=/V"}).shellRuns, 1);
  EXPECT_EQ(Collect({"/SHELL", "A"}, {"VOR=/V /SHELL"}).shellRuns, 1);
}

TEST(CollectOptions, MonoSwitchesTheSchemeAndTheScreens) {
  Outcome o = Collect({"/M", "A"});
  EXPECT_EQ(o.status, -1);
  EXPECT_EQ(o.colors.ColorNormal, 7);
  EXPECT_EQ(o.colors.ColorHigh, 15);
  EXPECT_EQ(o.colors.ColorAlert, 31);
  EXPECT_EQ(o.screenColor, 7);
  // Row 2 holds 7 above only because BuildScreens ran again after the scheme changed; 2 is what
  // the first build in Collect stored.
  EXPECT_EQ(Collect({"A"}).screenColor, 2);
}

TEST(CollectOptions, ProgramPathAndOptionLine) {
  Outcome o = Collect({"/V", "a.txt"});
  EXPECT_EQ(o.options.ProgramPath, "/usr/bin/vorlane");
  FakeHost host;
  host.start.args = {"x"};
  RunState s(host);
  CollectOptions(s);
  EXPECT_EQ(s.options.ProgramPath, "<Command Shell>");
}

TEST(CollectOptions, OutputFileKeepsItsTypedSpelling) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    const char* outFile;
    const char* typed;
  };
  // OutFile is folded, while OutFileTyped keeps the case. Since the command line follows the
  // environment in the merged line, cmd.prn wins over env.prn.
  const Case cases[] = {
      {{"/OFout.Prn", "a"}, {}, "OUT.PRN", "out.Prn"},
      {{"/v/ofMixed.txt/wp2", "a"}, {}, "MIXED.TXT", "Mixed.txt"},
      {{"a"}, {"VOR=/OFenv.prn"}, "ENV.PRN", "env.prn"},
      {{"/OFcmd.prn", "a"}, {"VOR=/OFenv.prn"}, "CMD.PRN", "cmd.prn"},
      {{"a"}, {}, "LPT1:", "LPT1:"},
  };
  for (const Case& c : cases) {
    Outcome o = Collect(c.args, c.env);
    EXPECT_EQ(o.settings.OutFile, c.outFile);
    EXPECT_EQ(o.settings.OutFileTyped, c.typed);
  }
}

TEST(CollectOptions, RetypedLineAfterAnInputFileExpansion) {
  FakeHost host;
  RunState s(host);
  std::vector<std::string> before = {"/OFX.PRN", "/IFA.TXT", "B.TXT"};
  std::vector<std::string> typed = {"/OFx.prn", "/IFa.txt", "b.txt"};
  // The input file held "/OFX.PRN c.txt" (all upper) and "/wp2".
  s.options.Tokens = {"/OFX.PRN", "/OFX.PRN c.txt", "/wp2", "B.TXT"};
  s.options.OptionLine = " /OFX.PRN /OFX.PRN c.txt /wp2 B.TXT";
  EXPECT_EQ(RetypedOptionLine(s, before, typed), " /OFx.prn /OFX.PRN c.txt /wp2 b.txt");
  s.options.Tokens = {"/OFX.PRN", "/wp2", "B.TXT"};
  s.options.OptionLine = " /OFX.PRN /wp2 B.TXT";
  EXPECT_EQ(RetypedOptionLine(s, before, typed), " /OFx.prn /wp2 b.txt");
  // Anything that does not line up falls back to the line as rebuilt.
  s.options.OptionLine = " /OFX.PRN /wp2 C.TXT";
  EXPECT_EQ(RetypedOptionLine(s, before, typed), " /OFX.PRN /wp2 C.TXT");
}

TEST(CollectOptions, AnyNumberOfTokens) {
  // A shell glob can hand over thousands of names; the environment adds more.
  std::vector<std::string> args(3000, "/V");
  for (int i = 0; i < 3000; ++i) args.push_back("F" + std::to_string(i));
  std::string env = "VOR=";
  for (int i = 0; i < 2000; ++i) env += " /WP2";
  Outcome o = Collect(args, {env});
  EXPECT_EQ(o.status, -1);
  EXPECT_EQ(o.screen, "");
  // 3000 /V, 3000 names and 2000 /WP2 make 8000. The names are parsed in two passes, and FileDescs
  // stays at 3000 because ParsePass clears it each time.
  EXPECT_EQ(o.options.Tokens.size(), 8000u);
  EXPECT_EQ(o.options.FileDescs.size(), 3000u);
  EXPECT_EQ(o.options.FileDescs.back(), "F2999");
}

TEST(CollectOptions, HostileCommandLinesEndInOrder) {
  // The fixed seed gives the same lines on each run. Characters are 1 to 255, never a null, and
  // about a third are drawn from the 33 listed so that options turn up often.
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> args;
    int n = static_cast<int>(rng() % 6) + 1;
    for (int a = 0; a < n; ++a) {
      std::string arg;
      int len = static_cast<int>(rng() % 40);
      for (int i = 0; i < len; ++i) {
        char c = static_cast<char>(rng() % 255 + 1);
        if (rng() % 3 == 0) c = "/ABCDEFHILMNOPRSVW0123456789.&-+ "[rng() % 33];
        arg += c;
      }
      args.push_back(arg);
    }
    // n is at least 1, so args[0] exists; it may be empty, and then "VOR=" is ignored as too
    // short.
    Outcome o = Collect(args, {"VOR=" + args[0]});
    EXPECT_TRUE(o.status == -1 || o.status == 0 || o.status == 255);
  }
  Outcome longToken = Collect({"/WP" + std::string(30000, '7'), "A"});
  EXPECT_EQ(longToken.status, 255);
  // Length alone is no error: all 30000 characters reach ChrHor.
  Outcome longText = Collect({"/CH" + std::string(30000, '='), std::string(30000, 'x')});
  EXPECT_EQ(longText.status, -1);
  EXPECT_EQ(longText.settings.ChrHor.size(), 30000u);
  Outcome slashes = Collect({std::string(20000, '/')});
  EXPECT_EQ(slashes.status, 255);
}

}  // namespace
}  // namespace vorlane
