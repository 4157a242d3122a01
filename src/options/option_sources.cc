#include "options/option_sources.h"

namespace vorlane {

std::string CommandTailFromArgs(const std::vector<std::string>& args) {
  std::string tail;
  for (const std::string& a : args) {
    if (!tail.empty()) tail += ' ';
    tail += a;
  }
  return tail;
}

void CollectOptions(RunState&) {}
void ParsePass(RunState&) {}

}  // namespace vorlane
