#pragma once
// Reading one capture file level by level: every directory the scan meets
// (with recursion) is listed onto the end of the same file and read on the
// next level, so the walk is breadth first.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/listing_cache.h"
#include "files/name_pattern.h"
#include "run/run_state.h"

namespace vorlane {

/// A capture file as one description appends to it and scans it. Without
/// NoDelete one file serves the descriptions of its name in turn (1, 101,
/// 201, ...): each appends after what the earlier ones left and is read
/// from there, since making and removing a file for every description of a
/// shell glob would cost far more than its scan.
struct CaptureFile {
  std::string name;
  int64_t start = 0;  // [bytes] where the listings of the description begin
  int64_t size = 0;   // [bytes] written to the file so far
};

/// Scans the capture file of one description, runs the listing of each
/// subdirectory that recursion reaches and appends one list-file record per
/// matching file entry to s.lists.listWriter. Returns the number of entries
/// the pattern selected, those left out with a warning included.
long ScanCaptureFile(RunState& s, ListingCache& listings, CaptureFile& capture,
                     const NamePattern& pattern);

/// Lists a directory into the capture file, showing the command it stands
/// for with Verbose: "dir " + shown + tail + " >> " + capture, with "/" for
/// "\". listed is the same directory as it is looked up (the spelling typed
/// first); tail is "*.*" for a description's own directory part and "\*.*"
/// for a subdirectory path; level is the level the listing is read on (0
/// for the description's own directory).
/// With NoDelete the capture file, which stays, gets the whole listing;
/// otherwise the scan is its only reader and it gets the lines the scan
/// acts on (CachedListing::ScanLines).
/// What the listing leaves out is told by a warning row when it matters: a
/// file the pattern selects, a subdirectory the walk would enter, and a
/// subdirectory that cannot be listed. Returns the number of files among
/// them that the pattern selects.
long RunDirCommand(RunState& s, ListingCache& listings, std::string_view shown,
                   std::string_view listed, std::string_view tail, CaptureFile& capture,
                   const NamePattern& pattern, int level);

}  // namespace vorlane
