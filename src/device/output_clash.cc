#include "device/output_clash.h"

#include "device/device_target.h"
#include "device/failure_handlers.h"
#include "files/list_entry.h"
#include "host/file_system.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

// The existing regular file OutFile names, if it names one.
bool OutputFile(RunState& s, FileId* id) {
  DeviceTarget t = ResolveDevice(s);
  switch (t.kind) {
    case DeviceKind::kDiskFile:
      return FindRegularFile(t.where, id);
    case DeviceKind::kHostPath:
    case DeviceKind::kPrinterNode:
      return RegularFileId(t.where, id);
    default:
      return false;  // the console, a command, a port, NUL
  }
}

// True when a record of the list file names the file id.
bool Selected(RunState& s, const FileId& id) {
  LineReader list;
  if (s.temporaries.OpenToRead(texts::kListFileName, list)) return false;
  const CurrentEntry saved = s.entry;  // the first pass fills it anew
  bool found = false;
  std::string record;
  while (!found && list.ReadLine(record)) {
    PollAbort(s);
    FileId input;
    if (!ParseListEntry(s, record)) continue;
    // "-" is standard input, which may be a file redirected to it.
    found = (s.entry.standardInput ? StandardInputFileId(&input)
                                   : FindRegularFile(s.entry.EntryPath, &input)) &&
            input == id;
  }
  s.entry = saved;
  return found;
}

}  // namespace

void RefuseOutputThatIsAnInput(RunState& s, bool selectedToo) {
  FileId id;
  if (!OutputFile(s, &id)) return;
  if (s.temporaries.Holds(id) || (selectedToo && Selected(s, id))) OutputIsAnInput(s);
}

}  // namespace vorlane
