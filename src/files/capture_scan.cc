#include "files/capture_scan.h"

#include "device/failure_handlers.h"
#include "files/listing_line.h"
#include "host/directory_listing.h"
#include "host/file_system.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

// Each level reads only what the capture file held when it was opened, so the
// listings its commands append are read as the next level.
void OpenCapture(RunState& s, LineReader& reader, std::string_view captureName) {
  if (s.temporaries.OpenToRead(captureName, reader, true)) FileNotFound(s, captureName);
}

}  // namespace

void RunDirCommand(RunState& s, std::string_view directory, std::string_view tail,
                   std::string_view captureName) {
  PollAbort(s);
  if (s.settings.Verbose) {
    std::string command(texts::kDirCommand);
    command += directory;
    command += tail;
    command += texts::kDirAppendTo;
    command += captureName;
    s.con.Write("  ");
    s.con.Write(DisplayPath(command));
    ClearToEnd(s);
    s.con.MoveToColumn(1);
  }
  // A capture file that cannot be created stays missing and the scan reports
  // it as not found; one that cannot be written (disk full) must not pass
  // for an empty listing.
  if (int error = AppendDirectoryListing(directory, s.temporaries, captureName)) {
    if (PathExists(captureName)) {
      s.output.CurrentOpenName = std::string(captureName);
      OpenFailed(s, error);
    }
  }
}

void ScanCaptureFile(RunState& s, std::string_view captureName, const NamePattern& pattern) {
  const Settings& o = s.settings;
  long linesRead = 0, linesAtLastEnd = 0;
  int level = -1;
  LineReader reader;
  OpenCapture(s, reader, captureName);
  std::string directory = "\\";
  std::string line;
  while (true) {
    ++level;
    if (level > 0 && (!o.Recurse || o.RecurseLevel < level)) break;
    while (reader.ReadLine(line)) {
      PollAbort(s);
      ++linesRead;
      ListingLine entry = ClassifyListingLine(line);
      switch (entry.kind) {
        case ListingKind::kHeader:
          directory = entry.directory;
          if (directory.empty() || directory.back() != '\\') directory += '\\';
          break;
        case ListingKind::kSubdirectory: {
          if (!o.Recurse || o.RecurseLevel <= level) break;
          // Only the entry's own name is tested for a dot: that skips "."
          // and ".." (and hidden directories), not everything below a
          // directory whose name holds a dot.
          std::string path = directory;
          if (entry.longName.empty()) {
            if (entry.name.find('.') != std::string::npos) break;
            path += entry.name;
            if (!entry.ext.empty()) {
              path += '.';
              path += entry.ext;
            }
          } else {
            if (entry.longName.front() == '.') break;
            path += entry.longName;
          }
          RunDirCommand(s, path, "\\*.*", captureName);
          break;
        }
        case ListingKind::kFile: {
          bool match = entry.longName.empty() ? MatchesShortEntry(pattern, entry.name, entry.ext)
                                              : MatchesLongName(pattern, entry.longName);
          if (match) {
            std::string record = ComposeRecord(directory, entry);
            record += "\r\n";
            // A failed write stays in the sink and is reported when the
            // list file is closed.
            IgnoreError(s.lists.listWriter->Write(record));
          }
          break;
        }
        case ListingKind::kOther:
          break;
      }
    }
    if (linesRead <= linesAtLastEnd) break;  // nothing was listed since
    linesAtLastEnd = linesRead;
    reader.Close();
    OpenCapture(s, reader, captureName);
    for (long i = 0; i < linesRead && reader.ReadLine(line); ++i) PollAbort(s);
  }
  reader.Close();
}

}  // namespace vorlane
