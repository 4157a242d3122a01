#include "host/command_tail.h"

#include <sys/stat.h>

#include <algorithm>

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

bool HasValuePrefix(const std::string& arg) {
  if (arg.size() <= 3 || arg[0] != '/') return false;
  char a = static_cast<char>(arg[1] & ~0x20), b = static_cast<char>(arg[2] & ~0x20);
  return (a == 'O' && b == 'F') || (a == 'I' && b == 'F') || (a == 'F' && b == 'N');
}

std::string TailArgument(const std::string& arg) {
  if (arg == "--help") return "/?";
  if (arg == "--version") return "/I";
  if (HasValuePrefix(arg)) {
    std::string value = arg.substr(3);
    if (IsPath(value)) return arg.substr(0, 3) + Backslashed(value);
    return arg;
  }
  if (IsPath(arg)) return Backslashed(arg);
  return arg;
}

}  // namespace

std::string CommandTailFromArgs(const std::vector<std::string>& args) {
  std::string tail;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += TailArgument(args[i]);
  }
  return tail;
}

}  // namespace vorlane
