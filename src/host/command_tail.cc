#include "host/command_tail.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "host/file_system.h"

namespace vorlane {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names are checked exactly as typed: the shell expands them that way, and an
// upper-case option such as /SYS must not turn into the root's "sys".
bool IsPath(const std::string& text) {
  // A lone "/" (or a run of them) stays the option character, not the root.
  if (text.find_first_not_of('/') == std::string::npos) return false;
  if (text.find('/') == std::string::npos) return false;
  if (Exists(text)) return true;
  size_t last = text.rfind('/');
  if (last == 0) return false;  // a leading "/" alone does not make a directory
  std::string dir = text.substr(0, last);
  if (dir == "/") return false;
  return IsDirectory(dir);
}

std::string Backslashed(std::string text) {
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

std::string Joined(std::string text) {
  std::replace(text.begin(), text.end(), ' ', kBlankInName);
  return text;
}

bool HasBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

// Case is ignored here as the program ignores it when it lists and opens.
bool ExistsAnyCase(const std::string& text) {
  std::string host = HostPath(Backslashed(text));
  return !host.empty() && Exists(ResolveCase(host));
}

// The directory part of a description: everything up to its last "\" or ":".
size_t DirectoryPartLength(const std::string& dos) {
  size_t cut = dos.find_last_of("\\:");
  return cut == std::string::npos ? 0 : cut + 1;
}

std::string ListedDirectory(const std::string& dosDir) {
  std::string host = HostPath(dosDir);
  return host.empty() ? "." : ResolveCase(host);
}

// A pattern that selects an entry of its directory, by the program's rule.
bool MatchesSome(const std::string& text, NameMatch match) {
  std::string dos = Backslashed(text);
  size_t dirLength = DirectoryPartLength(dos);
  std::string namePart = dos.substr(dirLength);
  if (namePart.find_first_of("*?") == std::string::npos) return false;
  DIR* dir = ::opendir(ListedDirectory(dos.substr(0, dirLength)).c_str());
  if (!dir) return false;
  bool found = false;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (match(namePart, name)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// An output file may not exist yet: its directory must.
bool InExistingDirectory(const std::string& text) {
  std::string dos = Backslashed(text);
  size_t dirLength = DirectoryPartLength(dos);
  return dirLength == 0 || IsDirectory(ListedDirectory(dos.substr(0, dirLength)));
}

// /OF, /IF and /FN (the font of /PDF, a family or a font file).
bool HasValuePrefix(const std::string& arg, char first) {
  if (arg.size() <= 3 || arg[0] != '/') return false;
  char a = static_cast<char>(arg[1] & ~0x20), b = static_cast<char>(arg[2] & ~0x20);
  bool prefix = ((a == 'O' || a == 'I') && b == 'F') || (a == 'F' && b == 'N');
  return prefix && (first == 0 || a == first);
}

std::string OptionText(const std::string& text, NameMatch match, bool argument) {
  if (HasValuePrefix(text, 0)) {
    std::string value = text.substr(3);
    // A font family has blanks of its own: "/FNDejaVu Sans Mono".
    bool whole = HasBlank(value) &&
                 (ExistsAnyCase(value) ||
                  (argument && HasValuePrefix(text, 'O') && InExistingDirectory(value)) ||
                  (argument && HasValuePrefix(text, 'F')));
    if (IsPath(value)) value = Backslashed(value);
    if (whole) value = Joined(value);
    return text.substr(0, 3) + value;
  }
  bool whole = HasBlank(text) && (ExistsAnyCase(text) || MatchesSome(text, match));
  std::string out = IsPath(text) ? Backslashed(text) : text;
  return whole ? Joined(out) : out;
}

}  // namespace

std::string WithBlanks(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), kBlankInName, ' ');
  return out;
}

std::string CommandTailFromArgs(const std::vector<std::string>& args, NameMatch match) {
  std::string tail;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) tail += ' ';
    const std::string& arg = args[i];
    tail += arg == "--help" || arg == "-h" ? "/?" : OptionText(arg, match, true);
  }
  return tail;
}

std::string ParameterLineText(std::string_view line, NameMatch match) {
  return OptionText(std::string(line), match, false);
}

bool AsksForVersion(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--version") != args.end();
}

}  // namespace vorlane
