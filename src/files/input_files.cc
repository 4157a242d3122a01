#include "files/input_files.h"

#include <string>
#include <vector>

#include "device/failure_handlers.h"
#include "files/name_pattern.h"
#include "host/command_tail.h"
#include "host/file_system.h"
#include "options/option_parser.h"
#include "run/console.h"
#include "run/texts.h"
#include "run/blanks.h"

namespace vorlane {
namespace {

// Each pass expands every input file it reaches, so a chain of input files
// needs one pass per level at most; more levels than this is a cycle. A level
// is a pass, or an expansion within a pass of a name that another one gave:
// a file that names itself before other lines would else grow the line
// threefold every pass long before the passes run out.
constexpr int kMaxInputFileLevels = 64;

[[noreturn]] void Fatal(RunState& s, const std::string& message) {
  SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
  s.con.Write(message);
  s.con.Write("\a");
  s.con.NewLine();
  ExitProgram(s, 255);
}

[[noreturn]] void LineTooLong(RunState& s, const std::string& name) {
  Fatal(s, std::string(texts::kParameterLineTooLongOpen) + name + std::string(texts::kFrameClose));
}

bool IsInputFileOption(std::string_view token) {
  return token.size() > 3 && token.substr(0, 3) == "/IF";
}

// An inserted line is looked at again in this scan only when the next pass
// would see it as this one token; "/IFA.LST /V" waits for that pass, so the
// name does not take in the rest of the line.
bool SingleToken(std::string_view token) {
  return token.find(' ') == std::string_view::npos && token.find('/', 1) == std::string_view::npos;
}

// Tokens of the scan beside the levels of input files they came from in this
// scan (0: from the pass's line), and their typed spelling (an inserted line
// is typed text already).
struct Scan {
  std::vector<std::string>& tokens;
  std::vector<int> level;
  std::vector<std::string> typed;
};

// A line that as a whole names a file, or is a pattern matching one, stays
// one description with its blanks, as an argument does.
void Insert(Scan& scan, size_t& at, int level, std::string_view line) {
  std::string item = ParameterLineText(line, NamePartSelects);
  scan.typed.insert(scan.typed.begin() + static_cast<std::ptrdiff_t>(at), item);
  scan.tokens.insert(scan.tokens.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  scan.level.insert(scan.level.begin() + static_cast<std::ptrdiff_t>(at), level);
  ++at;
}

}  // namespace

bool ExpandInputFiles(RunState& s) {
  const OptionText& t = s.options;
  Scan scan{s.options.Tokens, std::vector<int>(t.Tokens.size(), 0),
            t.TokensTyped.size() == t.Tokens.size() ? t.TokensTyped : t.Tokens};
  std::vector<std::string>& tokens = scan.tokens;
  int replaced = 0;
  const size_t count = tokens.size();  // positions 1..N at the start of the scan
  for (size_t i = 0; i < count && i < tokens.size(); ++i) {
    PollAbort(s);
    if (!IsInputFileOption(tokens[i])) continue;
    if (scan.level[i] > 0 && !SingleToken(tokens[i])) continue;
    std::string name = WithBlanks(tokens[i].substr(3));
    // Opened in the spelling typed first (opts.par before OPTS.PAR).
    std::string typedName = name;
    if (FoldUpper(scan.typed[i]) == FoldUpper(tokens[i]))
      typedName = WithBlanks(scan.typed[i].substr(3));
    const int level = scan.level[i] + 1;
    if (s.lists.inputFilePasses + level > kMaxInputFileLevels)
      Fatal(s, std::string(texts::kInputFilesTooDeepOpen) + name + std::string(texts::kFrameClose));
    ++replaced;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
    scan.level.erase(scan.level.begin() + static_cast<std::ptrdiff_t>(i));
    scan.typed.erase(scan.typed.begin() + static_cast<std::ptrdiff_t>(i));
    size_t at = i;
    if (name == "CON") {
      std::string reply;
      while (true) {
        PollAbort(s);
        s.con.Write(texts::kAdditionalParameters);
        // end of input: an empty reply
        if (!s.host.ReadInputLine(reply, kMaxOptionLineBytes)) reply.clear();
        PollAbort(s);
        if (reply.size() > kMaxOptionLineBytes) LineTooLong(s, name);
        std::string_view item = TrimBlanks(reply);
        if (item.empty()) break;
        Insert(scan, at, level, item);
      }
    } else {
      LineReader file;
      s.con.Flush();  // a FIFO named here blocks the open
      if (file.Open(typedName)) FileNotFound(s, name);
      file.LimitLines(kMaxOptionLineBytes);  // a file without line ends is never held whole
      std::string line;
      while (file.ReadLine(line)) {
        PollAbort(s);
        std::string_view item = TrimBlanks(line);
        if (!item.empty()) Insert(scan, at, level, item);
      }
      PollAbort(s);
      if (file.TooLong()) LineTooLong(s, name);
      file.Close();
    }
    // The scan goes on after position i: what now stands there waits for
    // the next pass.
  }
  if (replaced == 0) return false;
  ++s.lists.inputFilePasses;
  std::string line;
  for (const std::string& token : tokens) {
    line += ' ';
    line += token;
  }
  s.options.OptionLine = std::move(line);
  return true;
}

}  // namespace vorlane
