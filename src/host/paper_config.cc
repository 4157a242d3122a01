#include "host/paper_config.h"

#include <fstream>

#include "host/host.h"

namespace vorlane {
namespace {

std::string FirstWord(const char* path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    size_t end = line.find_first_of(" \t\r#", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return {};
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
