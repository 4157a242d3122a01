#include "files/input_files.h"

#include <string>
#include <vector>

#include "device/failure_handlers.h"
#include "host/file_system.h"
#include "run/console.h"
#include "run/texts.h"
#include "run/blanks.h"

namespace vorlane {
namespace {

// Each pass expands every input file it reaches, so a chain of input files
// needs one pass per level at most; more passes than this is a cycle.
constexpr int kMaxInputFilePasses = 64;

[[noreturn]] void Fatal(RunState& s, const std::string& message) {
  SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
  s.con.Write(message);
  s.con.Write("\a");
  s.con.NewLine();
  ExitProgram(s, 255);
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

// Tokens of the scan beside a mark for those that came from a file or reply.
struct Scan {
  std::vector<std::string>& tokens;
  std::vector<bool> inserted;
};

void Insert(Scan& scan, size_t& at, std::string_view item) {
  scan.tokens.insert(scan.tokens.begin() + static_cast<std::ptrdiff_t>(at), std::string(item));
  scan.inserted.insert(scan.inserted.begin() + static_cast<std::ptrdiff_t>(at), true);
  ++at;
}

}  // namespace

bool ExpandInputFiles(RunState& s) {
  Scan scan{s.options.Tokens, std::vector<bool>(s.options.Tokens.size(), false)};
  std::vector<std::string>& tokens = scan.tokens;
  int replaced = 0;
  const size_t count = tokens.size();  // positions 1..N at the start of the scan
  for (size_t i = 0; i < count && i < tokens.size(); ++i) {
    PollAbort(s);
    if (!IsInputFileOption(tokens[i])) continue;
    if (scan.inserted[i] && !SingleToken(tokens[i])) continue;
    std::string name = tokens[i].substr(3);
    if (replaced == 0 && s.lists.inputFilePasses >= kMaxInputFilePasses)
      Fatal(s, std::string(texts::kInputFilesTooDeepOpen) + name + std::string(texts::kFrameClose));
    ++replaced;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
    scan.inserted.erase(scan.inserted.begin() + static_cast<std::ptrdiff_t>(i));
    size_t at = i;
    if (name == "CON") {
      std::string reply;
      while (true) {
        PollAbort(s);
        s.con.Write(texts::kAdditionalParameters);
        if (!s.host.ReadInputLine(reply)) reply.clear();  // end of input: an empty reply
        PollAbort(s);
        std::string_view item = TrimBlanks(reply);
        if (item.empty()) break;
        Insert(scan, at, item);
      }
    } else {
      LineReader file;
      s.con.Flush();  // a FIFO named here blocks the open
      if (file.Open(name)) FileNotFound(s, name);
      std::string line;
      while (file.ReadLine(line)) {
        PollAbort(s);
        std::string_view item = TrimBlanks(line);
        if (!item.empty()) Insert(scan, at, item);
      }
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
