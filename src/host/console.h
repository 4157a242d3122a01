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
  /// Writes text on the current row. A bell written on its own rings: that is
  /// how the program rings. Every other control character is text that came
  /// from outside (an option, a file name) and shows as a visible stand-in
  /// (ESC as ^[), so that it cannot move the cursor, retitle or clear a screen.
  void Write(std::string_view text) {
    if (text == "\a") {
      Bell();
    } else {
      WriteText(text);
    }
  }
  void WriteLine(std::string_view text) {
    Write(text);
    NewLine();
  }
  virtual void NewLine() = 0;
  /// Moves the cursor to a column of the current row [1-based column].
  virtual void MoveToColumn(int column) = 0;
  /// Clears the row from the cursor on. The plain back end writes `blanks`
  /// blanks [columns], as on the 80-column screen, and the cursor ends behind
  /// them; a terminal erases to the end of its row instead, drawing nothing.
  virtual void EraseToEnd(int blanks) = 0;
  /// The cursor column [1-based], tracked by the program, never queried.
  virtual int Column() const = 0;
  /// True while the current row shows nothing but blanks.
  virtual bool RowIsBlank() const = 0;
  /// Pushes out what a viewer can already see: on a terminal everything, on
  /// the plain back end the finished rows (the current row stays editable).
  virtual void Flush() = 0;
  /// Before a read of input: the current row as it stands, up to the cursor,
  /// goes out without a line break, so that a prompt is seen in a pipe too.
  virtual void ShowRow() = 0;
  /// Someone else ended the row (the terminal's echo of a typed line break,
  /// a shell that ran): the cursor stands in column 1 of a new row.
  virtual void RowEndedElsewhere() = 0;
  /// Someone else writes to the terminal next (the print, a shell):
  /// everything goes out and the terminal's own colours are back; the
  /// console's colour returns with its next text.
  virtual void YieldTerminal() = 0;
  /// A passing notice (a wait) on a row of its own, shown until EndNotice.
  /// Only a terminal shows one: false elsewhere.
  virtual bool ShowNotice(std::string_view text) = 0;
  virtual void EndNotice() = 0;
  /// End of the program: everything out, the plain back end's current row too,
  /// without a line break; a terminal is left in its own colours.
  virtual void Finish() = 0;
  /// True when colour sequences are not wanted (NO_COLOR, no terminal).
  virtual bool Monochrome() const = 0;
  /// Asked before a row is updated in place again (a counter that changes
  /// with every text line): true when the update should be drawn now. A
  /// terminal says so about 20 times a second; elsewhere only the row as it
  /// finally stands is seen, so never.
  virtual bool InPlaceUpdateDue() { return false; }

 protected:
  virtual void WriteText(std::string_view text) = 0;
  virtual void Bell() = 0;
};

/// ANSI back end for a terminal on a file descriptor. Rows are cut to the
/// window's width (asked again after SIGWINCH); with colours, Ctrl+Z leaves
/// the terminal in its own colours while the program is stopped.
std::unique_ptr<Console> MakeTerminalConsole(int fd, bool monochrome);
/// Back end for pipes and files: the current row is kept in memory and
/// written without trailing blanks at each line break; no escape sequences.
std::unique_ptr<Console> MakePlainConsole(int fd);
/// The plain back end writing into a string (tests and fuzzing).
std::unique_ptr<Console> MakeMemoryConsole(std::string* sink);

}  // namespace vorlane
