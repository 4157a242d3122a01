#include "host/paper_config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "host/host.h"

namespace vorlane {
namespace {

// The first word of a line, or nothing for a blank line or a comment.
std::string Word(std::string_view line) {
  size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos || line[start] == '#') return {};
  size_t end = line.find_first_of(" \t\r#", start);
  return std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}

// The first word of the file. Read with plain calls: the C++ streams would
// bring their locale machinery into the start of every run, for a file that
// only /PDF reads.
std::string FirstWord(const char* path) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string word, line;
  char block[4096];
  while (word.empty()) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {  // the last line may have no line feed
      word = Word(line);
      break;
    }
    std::string_view rest(block, static_cast<size_t>(got));
    for (size_t end; word.empty() && (end = rest.find('\n')) != rest.npos;
         rest.remove_prefix(end + 1)) {
      line.append(rest.substr(0, end));
      word = Word(line);
      line.clear();
    }
    if (word.empty()) line.append(rest);
  }
  ::close(fd);
  return word;
}

}  // namespace

std::vector<std::string> SystemPaperNames(Host& host) {
  std::vector<std::string> names;
  const char* size = host.Getenv("PAPERSIZE");
  if (size && *size) names.push_back(size);
  const char* conf = host.Getenv("PAPERCONF");
  std::string word = FirstWord(conf && *conf ? conf : "/etc/papersize");
  if (!word.empty()) names.push_back(word);
  return names;
}

}  // namespace vorlane
