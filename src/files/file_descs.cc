#include "files/file_descs.h"

#include "device/failure_handlers.h"
#include "files/capture_scan.h"
#include "files/name_pattern.h"
#include "host/directory_listing.h"
#include "host/file_system.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {

void ExpandFileDescs(RunState& s) {
  const Settings& o = s.settings;
  const std::vector<std::string>& descs = s.options.FileDescs;

  if (int error = s.temporaries.Create(texts::kListFileName, &s.lists.listWriter)) {
    s.output.CurrentOpenName = std::string(texts::kListFileName);
    OpenFailed(s, error);
  }

  for (size_t n = 1; n <= descs.size(); ++n) {
    PollAbort(s);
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

    NamePattern pattern = BuildNamePattern(namePart);
    RunDirCommand(s, dirPart, texts::kDirAllFiles, capture);
    ScanCaptureFile(s, capture, pattern);
    if (!o.NoDelete) IgnoreError(s.temporaries.Remove(capture));
  }
}

}  // namespace vorlane
