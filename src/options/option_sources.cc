/*
 * Works out the settings from the command line, the environment and input files by parsing one
 * growing line in repeated passes. CollectOptions answers version, help and information requests,
 * then loops: the first pass sees the command line alone, the environment is put in front of it at
 * most once, and an input-file expansion brings another pass. Each pass goes back to the defaults
 * and reads the whole line again. A folded line and its typed twin run side by side and must split
 * into matching tokens.
 */
#include "options/option_sources.h"

#include <algorithm>
#include <unordered_map>

#include "files/input_files.h"
#include "files/name_pattern.h"
#include "host/command_tail.h"
#include "options/option_parser.h"
#include "options/screens.h"
#include "run/console.h"
#include "run/texts.h"
#include "run/blanks.h"
#include "version.h"

namespace vorlane {
namespace {


[[noreturn]] void ShowAndExit(RunState& s, int screen) {
  TellShellMessage(s);
  ShowScreen(s, screen);
  ExitProgram(s, 0);
}

// A blank before every "/" that follows a non-blank, so that /A/B and FILE/V
// fall apart into tokens.
std::string SeparateOptions(std::string_view line) {
  std::string out;
  out.reserve(line.size() + line.size() / 2);
  for (size_t i = 0; i < line.size(); ++i) {
    // "/CV/" becomes "/CV /". Text already separated is left unchanged, since each inserted blank
    // meets the test.
    if (i > 0 && line[i] == '/' && line[i - 1] != ' ') out += ' ';
    out += line[i];
  }
  return out;
}

// Only the blank separates; a tab stays inside its token. Leading, trailing and repeated blanks
// give no empty tokens.
std::vector<std::string> SplitAtBlanks(std::string_view line) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) break;
    size_t e = line.find(' ', i);
    if (e == std::string_view::npos) e = line.size();
    tokens.emplace_back(line.substr(i, e - i));
    i = e;
  }
  return tokens;
}

bool IsInputFileToken(const std::string& t) { return t.size() > 3 && t.compare(0, 3, "/IF") == 0; }

}  // namespace

// Tokens kept from the last pass are matched from the end (later options
// win); inserted ones are typed text already. Used only when the result folds
// to the same line, so positions always line up.
std::string RetypedOptionLine(const RunState& s, const std::vector<std::string>& before,
                              const std::vector<std::string>& beforeTyped) {
  if (before.size() != beforeTyped.size()) return s.options.OptionLine;
  const std::vector<std::string>& now = s.options.Tokens;
  std::vector<const std::string*> typed(now.size());
  size_t k = before.size();
  // k is the end of the old tokens still unmatched and moves only on a match, so an inserted token
  // uses up none. With before = /OFX.PRN /IFA.TXT B.TXT and now = /OFX.PRN /wp2 B.TXT, B.TXT sets
  // k to 2, /wp2 matches nothing, and /OFX.PRN steps over the /IF token to find its typed form at
  // 0.
  for (size_t j = now.size(); j-- > 0;) {
    typed[j] = &now[j];
    size_t m = k;
    while (m > 0 && before[m - 1] != now[j] && IsInputFileToken(before[m - 1])) --m;
    if (m > 0 && before[m - 1] == now[j]) {
      typed[j] = &beforeTyped[m - 1];
      k = m - 1;
    }
  }
  std::string line;
  for (const std::string* t : typed) {
    line += ' ';
    line += *t;
  }
  if (FoldUpper(line) != FoldUpper(s.options.OptionLine)) return s.options.OptionLine;
  return line;
}

std::string GatherEnvOptions(const std::vector<std::string>& environment,
                             std::vector<EnvOrigin>* origins) {
  std::string text;
  for (const std::string& entry : environment) {
    // The shortest entry of use is "VOR=x". "VOR=" is dropped here, while "VORX=" passes and adds
    // a blank and an origin with 0 tokens.
    if (entry.size() < 5) continue;
    if (entry.compare(0, 3, "VOR") != 0) continue;
    size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    size_t start = text.size();
    text += ' ';
    text.append(entry, eq + 1, std::string::npos);
    // Each value starts after a blank, so its tokens never run into the
    // next one's: counted alone, they are the same tokens.
    if (origins) {
      size_t tokens = SplitAtBlanks(SeparateOptions(std::string_view(text).substr(start))).size();
      origins->push_back({entry.substr(0, eq), tokens});
    }
  }
  return text;
}

std::string TypedSlashes(std::string_view line, const std::vector<std::string>& args) {
  // Each argument that holds a "/", in the form the command tail gave it
  // (upper case, "\" for "/", the /OF or /IF prefix kept), and as typed.
  std::unordered_map<std::string, std::string> typed;
  for (const std::string& arg : args) {
    if (arg.find('/') == std::string::npos) continue;
    std::string folded = FoldUpper(arg);
    std::string inTail = folded;
    std::replace(inTail.begin(), inTail.end(), '/', '\\');
    if (folded.size() > 3 && (folded.compare(0, 3, "/OF") == 0 || folded.compare(0, 3, "/IF") == 0))
      inTail[0] = '/';
    if (inTail != folded) typed.emplace(std::move(inTail), std::move(folded));
  }
  if (typed.empty()) return WithBlanks(line);
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    // Splitting at each single blank gives empty words inside a run of blanks, which keeps the
    // run's length. Marks for blanks in names are turned back only after the split, so such a name
    // is still looked up as one word.
    size_t end = line.find(' ', i);
    if (end == std::string_view::npos) end = line.size();
    std::string word = WithBlanks(line.substr(i, end - i));
    auto it = typed.find(word);
    out += it == typed.end() ? word : it->second;
    if (end < line.size()) out += ' ';
    i = end + 1;
  }
  return out;
}

const std::string* EnvOriginOf(const OptionText& t, size_t token) {
  if (t.EnvPass == 0 || t.Passes != t.EnvPass) return nullptr;
  // Environment text stands first in the merged line, so token counts are taken off in turn: with
  // origins of 2 and 3 tokens, token 4 becomes 2 and belongs to the second. A token past the last
  // origin has none.
  for (const EnvOrigin& origin : t.EnvOrigins) {
    if (token < origin.tokens) return &origin.name;
    token -= origin.tokens;
  }
  return nullptr;
}

void ParsePass(RunState& s) {
  OptionText& t = s.options;
  ++t.Passes;
  std::string line = FoldUpper(t.OptionLine);
  std::string typed = t.OptionLineTyped;
  // The twin is replaced if it no longer folds to the same line; otherwise the two token lists
  // could not be paired by index.
  if (FoldUpper(typed) != line) typed = line;

  t.ParsedLine = " " + std::string(TrimBlanks(line)) + " ";
  t.ParsedLineTyped = " " + std::string(TrimBlanks(typed)) + " ";
  t.OptionLine = SeparateOptions(t.ParsedLine);
  t.OptionLineTyped = SeparateOptions(t.ParsedLineTyped);
  PollAbort(s);

  t.Tokens = SplitAtBlanks(t.OptionLine);
  t.TokensTyped = SplitAtBlanks(t.OptionLineTyped);
  t.FileDescs.clear();
  t.FileDescsTyped.clear();
  ResetToDefaults(s);
  ParseTokens(s);
}

void CollectOptions(RunState& s) {
  const StartData& start = s.host.Start();
  OptionText& t = s.options;
  if (AsksForVersion(start.args)) {
    s.con.WriteLine(std::string(texts::kProgramName) + " " + VORLANE_VERSION);
    ExitProgram(s, 0);
  }
  std::string tail = CommandTailFromArgs(start.args, NamePartSelects);

  std::string quick = FoldUpper(TrimBlanks(tail));
  if (quick.empty() || quick == "/?") ShowAndExit(s, kHelpScreen);
  if (quick == "/I") ShowAndExit(s, kInfoScreen);

  t.ProgramPath = start.programPath.empty() ? std::string(texts::kCommandShell) : start.programPath;
  size_t first = tail.find_first_not_of(' ');
  t.OptionLine = first == std::string::npos ? std::string() : tail.substr(first);
  t.OptionLineTyped = t.OptionLine;
  t.EnvOptionsTyped = GatherEnvOptions(start.environment, &t.EnvOrigins);
  t.EnvOptions = FoldUpper(t.EnvOptionsTyped);

  while (true) {
    PollAbort(s);
    ParsePass(s);
    const Settings& o = s.settings;
    // The screens store their colours, so they are rebuilt before either can be shown.
    if (o.Mono) {
      UseMonochrome(s);
      SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
      BuildScreens(s);
    }
    if (o.Info) ShowAndExit(s, kInfoScreen);
    if (o.Help) ShowAndExit(s, kHelpScreen);
    FollowOutputDevice(s);
    if (!o.NoEnvOpt && !t.EnvOptions.empty()) {
      // ParsedLine is used because it has not been through SeparateOptions. Clearing the
      // environment text below makes this merge happen once, and EnvPass is the number the next
      // ParsePass will take.
      t.OptionLine = t.EnvOptions + " " + std::string(TrimBlanks(t.ParsedLine));
      t.OptionLineTyped = t.EnvOptionsTyped + " " + std::string(TrimBlanks(t.ParsedLineTyped));
      t.EnvOptions.clear();
      t.EnvOptionsTyped.clear();
      t.EnvPass = t.Passes + 1;
      continue;
    }
    std::vector<std::string> before = t.Tokens, beforeTyped = t.TokensTyped;
    if (ExpandInputFiles(s)) {
      t.OptionLineTyped = RetypedOptionLine(s, before, beforeTyped);
      continue;
    }
    TellShellMessage(s);
    return;
  }
}

}  // namespace vorlane
