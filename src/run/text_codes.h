#pragma once
// How a run converts its text (/CP, /PC, /PDF): the run's character table,
// the code page each text file is read in, and the texts of this system
// (names, separators) written the same way.
#include "run/run_state.h"

namespace vorlane {

/// Before validation: the conversion the options ask for, the run's
/// character table, and /CH and /CV written in it (their lengths shape the
/// pages).
void PrepareTextCodes(RunState& s);

/// After the text file (or standard input) is opened as *text: its code
/// page, found before its text is read when /CP leaves it open, and its
/// decoder in s.textDecoder (none for text that needs no conversion).
/// Standard input is read once: it is judged by its first bytes, which
/// *text then reads again. Returns 0 or the error number of a failed read.
int OpenTextCodes(RunState& s, ByteSource*& text);

/// The file's names as the page headers show them, in the run's table.
PageTitle TitleOfEntry(RunState& s);

/// At the end of the run: the row that tells of characters the run's own
/// table had no byte for.
void WarnOfCharacterTable(RunState& s);

}  // namespace vorlane
