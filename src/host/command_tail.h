#pragma once
// The DOS-style command tail built from the program's arguments.
#include <string>
#include <vector>

namespace vorlane {

/// The arguments joined by single blanks in the case typed. An argument that
/// is an existing path, or whose text before its last "/" is an existing
/// directory, has its "/" turned into "\" (so the option scanner does not
/// split it); the same holds for the text after /OF, /IF and /FN. "--help" and
/// "--version" become "/?" and "/I".
std::string CommandTailFromArgs(const std::vector<std::string>& args);

}  // namespace vorlane
