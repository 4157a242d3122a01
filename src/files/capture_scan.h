#pragma once
// Reading one capture file level by level: every directory the scan meets
// (with recursion) is listed onto the end of the same file and read on the
// next level, so the walk is breadth first.
#include <string>
#include <string_view>

#include "files/name_pattern.h"
#include "run/run_state.h"

namespace vorlane {

/// Scans the capture file of one description, runs the listing of each
/// subdirectory that recursion reaches and appends one list-file record per
/// matching file entry to s.lists.listWriter.
void ScanCaptureFile(RunState& s, std::string_view captureName, const NamePattern& pattern);

/// Lists a directory into the capture file, showing the command it stands
/// for with Verbose: "dir " + directory + tail + " >> " + capture, with "/"
/// for "\". tail is "*.*" for a description's own directory part and
/// "\*.*" for a subdirectory path.
void RunDirCommand(RunState& s, std::string_view directory, std::string_view tail,
                   std::string_view captureName);

}  // namespace vorlane
