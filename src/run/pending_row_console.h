#pragma once
// The run's console: the host's console with one in-place update of the
// current row held back. The verbose position fields change with every text
// line; formatted and drawn for each, they cost more than the printing. Held
// back, an update is drawn when the console underneath says one is due (a
// terminal, about 20 times a second), and always before the console is used
// for anything else but a flush, so that every other write (a message, the
// abort, a wait's notice, the file's statistics) finds the row as it would
// have stood. In a pipe only the row's last state is ever drawn.
#include <string_view>

#include "host/console.h"

namespace vorlane {

/// An update of the current row that may be drawn late. It always shows
/// something other than blanks.
class RowUpdate {
 public:
  virtual ~RowUpdate() = default;
  /// Writes the update on the current row of console.
  virtual void Draw(Console& console) = 0;
};

class PendingRowConsole : public Console {
 public:
  explicit PendingRowConsole(Console& target) : target_(target) {}

  /// Holds update back; until it is drawn the cursor counts as standing at
  /// columnAfter [1-based column], where drawing it leaves the cursor. The
  /// update held before is dropped when it is the same one (the caller
  /// knows that the new state covers all it would draw); another is drawn.
  void Hold(RowUpdate& update, int columnAfter) {
    if (held_ != &update) Settle();
    held_ = &update;
    columnAfter_ = columnAfter;
  }
  bool Holding() const { return held_ != nullptr; }
  bool Holds(const RowUpdate& update) const { return held_ == &update; }
  /// Draws the update held back, if any.
  void Settle() {
    if (held_) DrawHeld();
  }

  void SetColor(int foreground, int background) override;
  void NewLine() override;
  void MoveToColumn(int column) override;
  void EraseToEnd(int blanks) override;
  int Column() const override { return held_ ? columnAfter_ : target_.Column(); }
  bool RowIsBlank() const override { return !held_ && target_.RowIsBlank(); }
  void Flush() override;
  void ShowRow() override;
  void RowEndedElsewhere() override;
  void YieldTerminal() override;
  bool ShowNotice(std::string_view text) override;
  void EndNotice() override;
  void Finish() override;
  bool Monochrome() const override { return target_.Monochrome(); }
  bool InPlaceUpdateDue() override { return target_.InPlaceUpdateDue(); }

 protected:
  void WriteText(std::string_view text) override;
  void Bell() override;

 private:
  void DrawHeld();

  Console& target_;
  RowUpdate* held_ = nullptr;
  int columnAfter_ = 1;  // [column] of the cursor once held_ is drawn
};

}  // namespace vorlane
