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
// listings its commands append are read as the next level; and only from
// where the description's own listings begin.
void OpenCapture(RunState& s, LineReader& reader, const CaptureFile& capture) {
  if (s.temporaries.OpenToRead(capture.name, reader, true, capture.start))
    FileNotFound(s, capture.name);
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
    WarnLeftOut(s, OmissionOpen(m.reason), m.path);
  }
  return selected;
}

}  // namespace

long RunDirCommand(RunState& s, ListingCache& listings, std::string_view shown,
                   std::string_view listed, std::string_view tail, CaptureFile& capture,
                   const NamePattern& pattern, int level) {
  PollAbort(s);
  if (s.settings.Verbose) {
    std::string command(texts::kDirCommand);
    command += shown;
    command += tail;
    command += texts::kDirAppendTo;
    command += capture.name;
    s.con.Write("  ");
    s.con.Write(DisplayPath(command));
    ClearToEnd(s);
    s.con.MoveToColumn(1);
  }
  // A capture file that stays (NoDelete) holds the whole listing, as does
  // one for a pattern with wildcards, whose scan tests every entry anyway.
  // For a name without them the scan alone reads the file: it gets only the
  // lines the scan acts on, the entries looked up by name.
  const Settings& o = s.settings;
  std::shared_ptr<const CachedListing> listing = listings.Get(listed);
  bool lookUp = !o.NoDelete && !ExactKeys(pattern).empty();
  std::string lines;
  if (lookUp) lines = listing->ScanLines(pattern, o.Recurse && o.RecurseLevel > level);
  std::string_view text = lookUp ? std::string_view(lines) : listing->Text();
  if (int error = AppendToCapture(s.temporaries, capture.name, text)) {
    // A capture file that cannot be created stays missing and the scan
    // reports it as not found; one that cannot be written (disk full) must
    // not pass for an empty listing.
    if (PathExists(capture.name)) {
      s.output.CurrentOpenName = capture.name;
      OpenFailed(s, error);
    }
    return 0;
  }
  capture.size += static_cast<int64_t>(text.size());
  return WarnOmissions(s, listing->Omitted(), pattern, level);
}

long ScanCaptureFile(RunState& s, ListingCache& listings, CaptureFile& capture,
                     const NamePattern& pattern) {
  const Settings& o = s.settings;
  long selected = 0;
  long linesRead = 0, linesAtLastEnd = 0;
  int level = -1;
  LineReader reader;
  OpenCapture(s, reader, capture);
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
          selected += RunDirCommand(s, listings, path, path, "\\*.*", capture, pattern, level + 1);
          break;
        }
        case ListingKind::kFile: {
          if (SelectsEntry(pattern, entry)) {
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
    if (!o.Recurse || o.RecurseLevel <= level) break;  // the next level is not read
    linesAtLastEnd = linesRead;
    reader.Close();
    OpenCapture(s, reader, capture);
    for (long i = 0; i < linesRead && reader.ReadLine(line); ++i) PollAbort(s);
  }
  reader.Close();
  return selected;
}

}  // namespace vorlane
