#include "text/block_line_reader.h"

namespace vorlane {

void OpenTextFile(RunState& s) { s.window.ReaderState = -1; }
void ReadNextLine(RunState& s) { s.window.ReaderState = s.window.ReaderState < 0 ? -1 : 1; }
void CloseTextFile(RunState& s) { s.text.file.Close(); }

}  // namespace vorlane
