#pragma once
// The DOS-style command tail built from the program's arguments.
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

/// A blank inside a name that must stay one token (`final report.txt`)
/// travels through the option line as this byte, which no argument and no
/// file name can hold; WithBlanks turns it back.
inline constexpr char kBlankInName = '\0';

/// The text with every kBlankInName back as a blank.
std::string WithBlanks(std::string_view text);

/// Whether a description's name part selects a real name; the program's
/// matching rule, handed in by the caller.
using NameMatch = bool (*)(std::string_view namePart, std::string_view realName);

/// The arguments joined by single blanks in the case typed. An argument that
/// is an existing path, or whose text before its last "/" is an existing
/// directory, has its "/" turned into "\" (so the option scanner does not
/// split it); the same holds for the text after /OF, /IF and /FN. An argument
/// that names an existing file or directory, or is a pattern that matches
/// one, keeps its blanks as kBlankInName; so does the text after /IF that
/// names an existing file and the text after /OF that names an existing
/// file or a new one in an existing directory, and the text after /FN. "--help"
/// and "-h" become "/?".
std::string CommandTailFromArgs(const std::vector<std::string>& args, NameMatch match);

/// A line of an input file of parameters, or a reply, as the option line
/// takes it: like an argument, except that /OF keeps its blanks only for
/// an existing file (a line may hold an option and a name side by side),
/// and "--help" is a name.
std::string ParameterLineText(std::string_view line, NameMatch match);

/// True when an argument is exactly "--version": the program only shows
/// its name and version.
bool AsksForVersion(const std::vector<std::string>& args);

}  // namespace vorlane
