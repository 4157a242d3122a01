#include "files/file_descs.h"

#include "device/failure_handlers.h"
#include "files/capture_scan.h"
#include "files/listing_cache.h"
#include "files/name_pattern.h"
#include "files/selection_warning.h"
#include "host/directory_listing.h"
#include "host/file_system.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

// [bytes] A capture file that holds this much is made anew for the next
// description of its name rather than appended to.
constexpr int64_t kCaptureReuseBytes = 64 << 10;

}  // namespace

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

  ListingCache listings;
  std::vector<CaptureFile> captures(100);  // by the last two digits of the name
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
    CaptureFile& capture = captures[n % 100];
    // Made at the first description of its name, and anew for each one whose
    // file stays (NoDelete: it holds that description's listings alone) and
    // once it has grown (so a glob takes little disk while it runs); any
    // other description appends after the lines of the last one.
    if (o.NoDelete || !s.temporaries.Holds(capture.name) || capture.size >= kCaptureReuseBytes) {
      capture =
          CaptureFile{std::string(texts::kCaptureBaseName) + number.substr(number.size() - 2)};
      // A capture file that cannot be made stays missing, and the scan says
      // so; one that something else stands in the way of is an open failure.
      if (int error = s.temporaries.Create(capture.name)) {
        if (PathExists(capture.name)) {
          s.output.CurrentOpenName = capture.name;
          OpenFailed(s, error);
        }
      }
    }
    capture.start = capture.size;

    const std::string& desc = descs[n - 1];
    size_t cut = desc.find_last_of("\\:");
    std::string dirPart = cut == std::string::npos ? "" : desc.substr(0, cut + 1);
    std::string namePart = desc.substr(dirPart.size());
    std::string listedDir = typed[n - 1].substr(0, dirPart.size());

    NamePattern pattern = BuildNamePattern(namePart);
    selected[n - 1] =
        RunDirCommand(s, listings, dirPart, listedDir, texts::kDirAllFiles, capture, pattern, 0);
    selected[n - 1] += ScanCaptureFile(s, listings, capture, pattern);
    total += selected[n - 1];
  }
  if (!o.NoDelete)
    for (const CaptureFile& capture : captures)
      if (!capture.name.empty()) IgnoreError(s.temporaries.Remove(capture.name));
  // A description that matches nothing beside others that do would be
  // skipped without a word; when none matches, the end of the run says so.
  if (total == 0) return;
  for (size_t n = 0; n < descs.size(); ++n)
    if (selected[n] == 0) WarnLeftOut(s, texts::kDescNotFoundOpen, descs[n]);
}

}  // namespace vorlane
