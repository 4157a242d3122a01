#pragma once
// The 80-column text console as the program sees it: a current colour, a
// cursor column that the program tracks itself, text, line breaks and the bell.
#include <memory>
#include <string>
#include <string_view>

namespace vorlane {

class Console {
 public:
  virtual ~Console() = default;
  /// Foreground 0..15 (+16 blinks) on background 0..7.
  virtual void SetColor(int foreground, int background) = 0;
  /// Writes bytes on the current row. A byte 10 is a line break, 7 the bell.
  virtual void Write(std::string_view text) = 0;
  void WriteLine(std::string_view text) {
    Write(text);
    NewLine();
  }
  virtual void NewLine() = 0;
  /// Moves the cursor to a column of the current row [1-based column].
  virtual void MoveToColumn(int column) = 0;
  /// The cursor column [1-based], tracked by the program, never queried.
  virtual int Column() const = 0;
  /// Pushes out what a viewer can already see: on a terminal everything, on
  /// the plain back end the finished rows (the current row stays editable).
  virtual void Flush() = 0;
  /// End of the program: everything out, the plain back end's current row too.
  virtual void Finish() = 0;
  /// True when colour sequences are not wanted (NO_COLOR, TERM=dumb).
  virtual bool Monochrome() const = 0;
};

/// ANSI back end for a terminal on a file descriptor.
std::unique_ptr<Console> MakeTerminalConsole(int fd, bool monochrome);
/// Back end for pipes and files: the current row is kept in memory and
/// written without trailing blanks at each line break; no escape sequences.
std::unique_ptr<Console> MakePlainConsole(int fd);
/// The plain back end writing into a string (tests and fuzzing).
std::unique_ptr<Console> MakeMemoryConsole(std::string* sink);

}  // namespace vorlane
