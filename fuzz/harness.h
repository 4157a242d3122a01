#pragma once
// In-process entry points shared by the fuzz targets, the replay of their
// corpora and the property checks. Each runs one input through one step of
// the program inside a private scratch directory; the program's end
// (ProgramEnd) is caught, so only a real fault stops the caller.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::fuzz {

// Fuzz entries: never throw, never touch files outside the scratch directory.
void OptionLine(std::string_view data);  // [\1 env NUL] args split at NUL/LF; collect + validate
void PageEngine(std::string_view data);  // option bytes, then the text file's bytes
void ListingLine(std::string_view data);
void ListEntry(std::string_view data);   // first byte picks HdrFmt
void HexString(std::string_view data);
void OutFileText(std::string_view data);
void TextDecode(std::string_view data);  // input page, table, block size bytes, then the text
void TextPrinter(std::string_view data);  // setup byte, piece-size byte, then printer bytes

/// One whole run of the program on text files written into the scratch
/// directory, with the output going to a file there.
struct RunResult {
  int status = -1;
  std::string output;  // the bytes the "printer" received
  std::string screen;  // the console as the plain back end leaves it
  std::vector<std::string> leftovers;  // files left in the directory besides the inputs
};

struct TextFile {
  std::string name;
  std::string bytes;
};

/// Runs with args (without /OF and file descriptions), every file of files
/// written first and each named as a description in order. abortAtPoll > 0
/// makes the abort flag rise at that poll (1-based).
RunResult RunProgramOn(const std::vector<std::string>& args, const std::vector<TextFile>& files,
                       long abortAtPoll = 0);

/// The option arguments that PageEngine derives from the leading fuzz bytes;
/// *used receives how many bytes they took.
std::vector<std::string> OptionsFromBytes(std::string_view data, size_t* used);

}  // namespace vorlane::fuzz
