#include "files/file_descs.h"

#include "device/failure_handlers.h"
#include "files/capture_scan.h"
#include "files/name_pattern.h"
#include "files/selection_warning.h"
#include "host/directory_listing.h"
#include "host/file_system.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {

void ExpandFileDescs(RunState& s) {
  const Settings& o = s.settings;
  const std::vector<std::string>& descs = s.options.FileDescs;
  // The directory is looked up in the spelling typed first; what is shown
  // and matched is the folded text.
  const std::vector<std::string>& typed =
      s.options.FileDescsTyped.size() == descs.size() ? s.options.FileDescsTyped : descs;

  if (int error = s.temporaries.Create(texts::kListFileName, &s.lists.listWriter)) {
    s.output.CurrentOpenName = std::string(texts::kListFileName);
    OpenFailed(s, error);
  }

  std::vector<long> selected(descs.size());
  long total = 0;
  bool standardInput = false;  // its record is written
  for (size_t n = 1; n <= descs.size(); ++n) {
    PollAbort(s);
    if (descs[n - 1] == texts::kStandardInputDesc) {
      // Standard input can be read once: a second "-" adds nothing. A file
      // named "-" is "./-".
      if (!standardInput) {
        std::string record(texts::kStandardInputDesc);
        record += "\r\n";
        IgnoreError(s.lists.listWriter->Write(record));
        standardInput = true;
      }
      selected[n - 1] = 1;
      ++total;
      continue;
    }
    std::string number = std::to_string(1000 + n);
    std::string capture = std::string(texts::kCaptureBaseName) + number.substr(number.size() - 2);
    // A capture file that cannot be made stays missing, and the scan says
    // so; one that something else stands in the way of is an open failure.
    if (int error = s.temporaries.Create(capture)) {
      if (PathExists(capture)) {
        s.output.CurrentOpenName = capture;
        OpenFailed(s, error);
      }
    }

    const std::string& desc = descs[n - 1];
    size_t cut = desc.find_last_of("\\:");
    std::string dirPart = cut == std::string::npos ? "" : desc.substr(0, cut + 1);
    std::string namePart = desc.substr(dirPart.size());
    std::string listedDir = typed[n - 1].substr(0, dirPart.size());

    NamePattern pattern = BuildNamePattern(namePart);
    selected[n - 1] = RunDirCommand(s, dirPart, listedDir, texts::kDirAllFiles, capture, pattern, 0);
    selected[n - 1] += ScanCaptureFile(s, capture, pattern);
    total += selected[n - 1];
    if (!o.NoDelete) IgnoreError(s.temporaries.Remove(capture));
  }
  // A description that matches nothing beside others that do would be
  // skipped without a word; when none matches, the end of the run says so.
  if (total == 0) return;
  for (size_t n = 0; n < descs.size(); ++n)
    if (selected[n] == 0) WarnLeftOut(s, texts::kDescNotFoundOpen, VisibleName(descs[n]));
}

}  // namespace vorlane
