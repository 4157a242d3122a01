#include "run/pending_row_console.h"

namespace vorlane {

void PendingRowConsole::DrawHeld() {
  RowUpdate* update = held_;
  held_ = nullptr;
  update->Draw(target_);
}

void PendingRowConsole::SetColor(int foreground, int background) {
  Settle();
  target_.SetColor(foreground, background);
}

void PendingRowConsole::NewLine() {
  Settle();
  target_.NewLine();
}

void PendingRowConsole::MoveToColumn(int column) {
  Settle();
  target_.MoveToColumn(column);
}

void PendingRowConsole::EraseToEnd(int blanks) {
  Settle();
  target_.EraseToEnd(blanks);
}

void PendingRowConsole::Flush() {
  // Asked before every write to the device: what is due goes out first, but
  // a flush is no reason to draw more often (the plain back end keeps its
  // current row in memory through a flush anyway).
  if (held_ && target_.InPlaceUpdateDue()) DrawHeld();
  target_.Flush();
}

void PendingRowConsole::ShowRow() {
  Settle();
  target_.ShowRow();
}

void PendingRowConsole::RowEndedElsewhere() {
  Settle();
  target_.RowEndedElsewhere();
}

void PendingRowConsole::YieldTerminal() {
  Settle();
  target_.YieldTerminal();
}

bool PendingRowConsole::ShowNotice(std::string_view text) {
  Settle();
  return target_.ShowNotice(text);
}

void PendingRowConsole::EndNotice() {
  Settle();
  target_.EndNotice();
}

void PendingRowConsole::Finish() {
  Settle();
  target_.Finish();
}

void PendingRowConsole::WriteText(std::string_view text) {
  Settle();
  target_.Write(text);
}

void PendingRowConsole::Bell() {
  Settle();
  target_.Write("\a");
}

}  // namespace vorlane
