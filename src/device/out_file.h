#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// Recognises printer and serial port forms and rewrites OutFile into its open
/// text; an invalid serial form shows its field, the format table and ends
/// the run with status 0.
void NormaliseOutFile(RunState& s);

/// True for a serial port: "COM", a digit, and nothing more or a separator
/// that is no letter, digit or dot (":", "-", a blank) with the line settings
/// after it. Every other name is a file, COMMAND.TXT and compile.log too.
bool NamesSerialPort(std::string_view text);

/// The open text for an /OF text, or "" with *fieldLine set to the
/// line that names the first invalid serial field.
std::string OpenTextFor(std::string_view outFile, std::string* fieldLine);

}  // namespace vorlane
