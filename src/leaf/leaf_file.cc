#include "leaf/leaf_file.h"

namespace vorlane {

std::string LeafFileName(long leaf, int side) {
  std::string name = "VOR00000.$$";
  name += static_cast<char>('0' + side);
  std::string digits = std::to_string(leaf);
  if (digits.size() <= 5) name.replace(8 - digits.size(), digits.size(), digits);
  return name;
}

void CompleteLastBackSide(RunState&) {}

}  // namespace vorlane
