/*
 * Names leaf files, records which leaves had one opened, and supplies a missing back side at the
 * end of a run. The record lives in the RunState, one flag per leaf number.
 */
#include "leaf/leaf_file.h"

#include "device/failure_handlers.h"
#include "host/file_system.h"
#include "run/texts.h"

namespace vorlane {

std::string LeafFileName(long leaf, int side) {
  std::string name(texts::kLeafFileNameStem);
  name += static_cast<char>('0' + side);
  std::string digits = std::to_string(leaf);
  // Past leaf 99999 the number is written whole and the name grows.
  if (digits.size() <= 5) {
    // Overwrites the zeros from the right: leaf 12 replaces the characters at 6 and 7 and gives
    // VOR00012.
    name.replace(8 - digits.size(), digits.size(), digits);
  } else {
    name.replace(3, 5, digits);
  }
  return name;
}

void NoteLeafFileOpened(RunState& s, long leaf) {
  if (leaf < 0) return;
  std::vector<bool>& written = s.leafFiles.LeafHasFiles;
  if (written.size() <= static_cast<size_t>(leaf)) written.resize(static_cast<size_t>(leaf) + 1);
  written[static_cast<size_t>(leaf)] = true;
}

bool LeafHasFiles(const RunState& s, long leaf) {
  const std::vector<bool>& written = s.leafFiles.LeafHasFiles;
  return leaf >= 0 && static_cast<size_t>(leaf) < written.size() && written[leaf];
}

void CompleteLastBackSide(RunState& s) {
  PagePosition& p = s.engine.page();
  p.SideNo = 2;
  p.LeafNo = s.leafFiles.LastLeaf;
  std::string name = LeafFileName(p.LeafNo, p.SideNo);
  // Set before Create so that a failure report names this file.
  s.output.CurrentOpenName = name;
  if (s.temporaries.Holds(name)) return;  // a back side written by this run stays as it is
  std::unique_ptr<OutputSink> file;
  if (int error = s.temporaries.Create(name, &file)) OpenFailed(s, error);
  int error = file->Write("\f");
  // Close runs even after a failed write, and the first error is the one kept.
  if (int closeError = file->Close(); !error) error = closeError;
  if (error) OpenFailed(s, error);
  s.leafFiles.BackSideCreated = true;
}

}  // namespace vorlane
