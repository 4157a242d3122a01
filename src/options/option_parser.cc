#include "options/option_parser.h"

#include "host/code_pages.h"
#include "host/command_tail.h"
#include "options/number_conversion.h"
#include "options/option_sources.h"
#include "pdf/paper.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {


// Once a run, whatever the passes that see the option again, and only for
// a user at a terminal: piped input is never run as commands. Why no shell
// ran is told when the options are complete: only then does the console
// know whether the print takes standard output (/SHELL /OFCON).
void CommandShell(RunState& s) {
  if (s.run.ShellServed) return;
  s.run.ShellServed = true;
  switch (s.host.RunShell()) {
    case ShellStart::kRan: break;
    case ShellStart::kFailed: s.run.ShellMessage = texts::kShellFailed; break;
    case ShellStart::kNoTerminal: s.run.ShellMessage = texts::kShellNeedsTerminal; break;
  }
}

// Token i of the pass. One that came from the environment says where: the
// user may not know that a variable such as VORTEX_HOME is read as options.
[[noreturn]] void InvalidOption(RunState& s, size_t i) {
  TellShellMessage(s);
  s.con.Write(texts::kInvalidOptionOpen);
  s.con.Write(s.options.Tokens[i]);
  s.con.WriteLine(texts::kFrameClose);
  if (const std::string* variable = EnvOriginOf(s.options, i)) {
    s.con.Write(texts::kFromEnvironmentOpen);
    s.con.Write(*variable);
    s.con.WriteLine(texts::kFromEnvironmentClose);
  }
  ExitProgram(s, 255);
}

// The number after the prefix; a value that does not fit 16 bits is refused
// like any other malformed option.
int Number(RunState& s, size_t i, size_t prefix) {
  int value = 0;
  if (!ConvertNumber(std::string_view(s.options.Tokens[i]).substr(prefix), &value))
    InvalidOption(s, i);
  return value;
}

// A code page: decimal digits only, a number this system converts. Stricter
// than other numbers: /CP85O must not quietly read as 85 or 850.
int CodePageNumber(RunState& s, size_t i) {
  std::string_view digits = std::string_view(s.options.Tokens[i]).substr(3);
  int page = 0;
  bool ok = !digits.empty() && digits.size() <= 5;
  for (char c : digits) {
    ok = ok && c >= '0' && c <= '9';
    if (ok) page = page * 10 + (c - '0');
  }
  if (!ok || !SystemCodePages().Has(page)) InvalidOption(s, i);
  return page;
}

struct Flag {
  std::string_view token;
  int Settings::*field;
};

constexpr Flag kFlags[] = {
    {"/?", &Settings::Help},
    {"/I", &Settings::Info},
    {"/8", &Settings::Ascii8},
    {"/A", &Settings::Append},
    {"/B", &Settings::Book},
    {"/D", &Settings::Duplex},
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
    {"/PDF", &Settings::Pdf},
};

struct Valued {
  std::string_view prefix;
  int Settings::*number;  // or
  std::string Settings::*text;
};

constexpr Valued kValued[] = {
    {"/HF", &Settings::HdrFmt, nullptr},       {"/WC", &Settings::WidthCols, nullptr},
    {"/WP", &Settings::WidthPages, nullptr},   {"/DL", &Settings::DepthLines, nullptr},
    {"/DP", &Settings::DepthPages, nullptr},   {"/ML", &Settings::MarginLeft, nullptr},
    {"/MR", &Settings::MarginRight, nullptr},  {"/MT", &Settings::MarginTop, nullptr},
    {"/MB", &Settings::MarginBottom, nullptr}, {"/HI", nullptr, &Settings::HexInit},
    {"/HR", nullptr, &Settings::HexReset},     {"/H1", nullptr, &Settings::HexSide1},
    {"/H2", nullptr, &Settings::HexSide2},     {"/OF", nullptr, &Settings::OutFile},
    {"/CH", nullptr, &Settings::ChrHor},       {"/CV", nullptr, &Settings::ChrVer},
    {"/TS", &Settings::TabSize, nullptr},
};

// Rule 2: exact tokens. True when the token was one of them.
bool ExactToken(RunState& s, std::string_view t) {
  Settings& o = s.settings;
  for (const Flag& f : kFlags) {
    if (t == f.token) {
      o.*f.field = 1;
      return true;
    }
  }
  if (t == "/R") {
    o.Recurse = 1;
    o.RecurseLevel = 99;
  } else if (t == "/FD") {
    // accepted, changes nothing
  } else if (t == "/CH") {
    o.ChrHor = " ";
  } else if (t == "/CV") {
    o.ChrVer = " ";
  } else if (t == "/CP") {
    o.CodePage = kDetectCodePage;
  } else if (t == "/SHELL") {
    CommandShell(s);
  } else {
    return false;
  }
  return true;
}

// The typed spelling of token i when the typed copy lines up with it.
std::string TypedText(const RunState& s, size_t i, size_t prefix) {
  const OptionText& t = s.options;
  if (t.TokensTyped.size() == t.Tokens.size() && FoldUpper(t.TokensTyped[i]) == t.Tokens[i]) {
    return t.TokensTyped[i].substr(prefix);
  }
  return t.Tokens[i].substr(prefix);
}

void ParseToken(RunState& s, size_t i) {
  const std::string& t = s.options.Tokens[i];
  Settings& o = s.settings;
  size_t L = t.size();
  if (L == 0) return;  // the tokeniser never makes one
  if (t[0] != '/') {
    // A name that kept its blanks holds them as kBlankInName until here.
    s.options.FileDescs.push_back(WithBlanks(t));
    s.options.FileDescsTyped.push_back(WithBlanks(TypedText(s, i, 0)));
    return;
  }
  if (ExactToken(s, t)) return;
  std::string_view v(t);
  if (L > 2 && v.substr(0, 2) == "/S") {
    o.SideSelect = Number(s, i, 2);
    if (o.SideSelect < 0 || o.SideSelect > 2) o.SideSelect = 0;
    return;
  }
  if (v == "/L") {
    o.Landscape = 1;
    return;
  }
  if (L > 2 && v.substr(0, 2) == "/L") {
    if (L > 3 && v[2] == 'B') {
      o.LeafBegin = Number(s, i, 3);
    } else if (L > 3 && v[2] == 'E') {
      o.LeafEnd = Number(s, i, 3);
    } else {
      o.RecurseLevel = Number(s, i, 2);
      o.Recurse = o.RecurseLevel < 1 ? 0 : 1;
    }
    return;
  }
  if (L > 3) {
    std::string_view prefix = v.substr(0, 3);
    if (prefix == "/IF") return;  // an input file, expanded between passes
    if (prefix == "/PA") {
      if (!pdf::FindPaper(v.substr(3))) InvalidOption(s, i);
      o.PaperSize = t.substr(3);
      return;
    }
    if (prefix == "/FN") {
      o.FontNameTyped = TypedText(s, i, 3);
      return;
    }
    if (prefix == "/CP") {
      o.CodePage = CodePageNumber(s, i);
      return;
    }
    if (prefix == "/TT") {
      // Tab stops, as terminals and pr -e have them; the later of /TS and
      // /TT decides.
      o.TabStops = Number(s, i, 3);
      if (o.TabStops < 1 || o.TabStops > 16) InvalidOption(s, i);
      return;
    }
    if (prefix == "/PC") {
      // The engine is one byte per column: a UTF-8 printer cannot be fed.
      o.PrinterCodePage = CodePageNumber(s, i);
      if (o.PrinterCodePage == kUtf8CodePage) InvalidOption(s, i);
      return;
    }
    for (const Valued& f : kValued) {
      if (prefix != f.prefix) continue;
      if (f.number) {
        o.*f.number = Number(s, i, 3);
        if (f.number == &Settings::TabSize) o.TabStops = 0;
      } else {
        o.*f.text = t.substr(3);
        if (f.text == &Settings::OutFile) {
          o.OutFile = WithBlanks(o.OutFile);
          o.OutFileTyped = WithBlanks(TypedText(s, i, 3));
        }
      }
      return;
    }
  }
  InvalidOption(s, i);
}

}  // namespace

std::string FoldUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

void ResetToDefaults(RunState& s) { s.settings = Settings{}; }

void ParseTokens(RunState& s) {
  for (size_t i = 0; i < s.options.Tokens.size(); ++i) {
    PollAbort(s);
    ParseToken(s, i);
  }
}

void TellShellMessage(RunState& s) {
  if (s.run.ShellMessage.empty()) return;
  s.con.WriteLine(s.run.ShellMessage);
  s.run.ShellMessage = {};
}

}  // namespace vorlane
