#include "files/capture_scan.h"

#include "device/failure_handlers.h"
#include "files/listing_line.h"
#include "files/selection_warning.h"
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

std::string_view OmissionOpen(ListingOmission::Reason reason) {
  switch (reason) {
    case ListingOmission::kUnreadable: return texts::kDirectoryNotReadableOpen;
    case ListingOmission::kPathTooLong: return texts::kPathTooLongOpen;
    case ListingOmission::kNameNotListable: break;
  }
  return texts::kNameNotSupportedOpen;
}

// Warns of each omission that leaves out something the description would
// print or the walk would enter. Returns the selected files among them.
long WarnOmissions(RunState& s, const std::vector<ListingOmission>& omitted,
                   const NamePattern& pattern, int level) {
  const Settings& o = s.settings;
  long selected = 0;
  for (const ListingOmission& m : omitted) {
    if (m.name.empty()) {
      // A description's own directory that cannot be listed matches nothing,
      // as a missing one does; only a path the listing cannot hold is told.
      if (level == 0 && m.reason != ListingOmission::kNameNotListable) continue;
    } else if (m.directory) {
      if (!o.Recurse || o.RecurseLevel <= level || m.name.front() == '.') continue;
    } else {
      if (!SelectsName(pattern, m.name)) continue;
      ++selected;
    }
    WarnLeftOut(s, OmissionOpen(m.reason), VisibleName(m.path));
  }
  return selected;
}

}  // namespace

long RunDirCommand(RunState& s, std::string_view shown, std::string_view listed,
                   std::string_view tail, std::string_view captureName, const NamePattern& pattern,
                   int level) {
  PollAbort(s);
  if (s.settings.Verbose) {
    std::string command(texts::kDirCommand);
    command += shown;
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
  std::vector<ListingOmission> omitted;
  if (int error = AppendDirectoryListing(listed, s.temporaries, captureName, &omitted)) {
    if (PathExists(captureName)) {
      s.output.CurrentOpenName = std::string(captureName);
      OpenFailed(s, error);
    }
  }
  return WarnOmissions(s, omitted, pattern, level);
}

long ScanCaptureFile(RunState& s, std::string_view captureName, const NamePattern& pattern) {
  const Settings& o = s.settings;
  long selected = 0;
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
          selected += RunDirCommand(s, path, path, "\\*.*", captureName, pattern, level + 1);
          break;
        }
        case ListingKind::kFile: {
          // A long description meets 8.3 names whole too: cut to 8 and 3
          // it would select other files.
          bool match = !entry.longName.empty() ? MatchesLongName(pattern, entry.longName)
                       : pattern.whole         ? MatchesLongName(pattern, RealName(entry))
                                               : MatchesShortEntry(pattern, entry.name, entry.ext);
          if (match) {
            ++selected;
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
  return selected;
}

}  // namespace vorlane
