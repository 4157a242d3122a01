#pragma once
// "CON" as the output device: the printer bytes go to standard output
// unchanged (CR, form feed and backspace included), so that
// "vorlane /OFCON ... > out.prn" captures exactly what a printer would get.
#include <memory>

#include "host/console.h"
#include "host/file_system.h"

namespace vorlane {

/// Writes to file descriptor fd. The console's rows go elsewhere meanwhile
/// (standard error); when both reach one terminal, the console first hands it
/// over with its rows out and the terminal's own colours, so the print is
/// not drawn in the console's colour.
std::unique_ptr<OutputSink> MakeConsoleSink(Console& console, int fd);

}  // namespace vorlane
