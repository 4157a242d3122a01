#pragma once
// "CON" as the output device: the printer bytes go to standard output
// unchanged (CR, form feed and backspace included), so that
// "vorlane /OFCON ... > out.prn" captures exactly what a printer would get.
#include <memory>

#include "host/console.h"
#include "host/file_system.h"

namespace vorlane {

/// Writes to file descriptor fd after flushing console, which shares the
/// stream, so that messages and printed bytes keep their order.
std::unique_ptr<OutputSink> MakeConsoleSink(Console& console, int fd);

}  // namespace vorlane
