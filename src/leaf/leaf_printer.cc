#include "leaf/leaf_printer.h"

#include <cstring>
#include <string>

#include "device/failure_handlers.h"
#include "device/output_device.h"
#include "host/file_system.h"
#include "leaf/leaf_file.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {

void LeafLineCutter::Feed(std::string_view bytes, std::string* out) {
  size_t i = 0;
  if (afterCR_ && !bytes.empty()) {
    afterCR_ = false;
    if (bytes[0] == '\n') i = 1;
  }
  while (i < bytes.size()) {
    size_t cr = bytes.find('\r', i);
    size_t end = cr == std::string_view::npos ? bytes.size() : cr;
    if (end > i) {
      std::string_view part = bytes.substr(i, end - i);
      out->append(part);
      inPiece_ = true;
      if (!pieceHasFF_ && part.find('\f') != std::string_view::npos) pieceHasFF_ = true;
    }
    if (cr == std::string_view::npos) return;
    // The CR ends the piece; the line end takes its place, also after a form
    // feed of a control string, which would otherwise run two rows together.
    out->append(lineEnd_);
    inPiece_ = pieceHasFF_ = false;
    i = cr + 1;
    if (i == bytes.size()) {
      afterCR_ = true;
    } else if (bytes[i] == '\n') {
      ++i;
    }
  }
}

void LeafLineCutter::Finish(std::string* out) {
  if (inPiece_ && !pieceHasFF_) out->append(lineEnd_);
  afterCR_ = inPiece_ = pieceHasFF_ = false;
}

namespace {

constexpr int64_t kReadBlock = 1 << 16;  // [bytes] read from a leaf file at once

struct SideRange {
  int first, last;
};

// The same choice of sides as when the leaf was written.
SideRange PrintedSides(const Settings& o) {
  if (o.SideSelect == 1) return {1, 1};
  if (o.SideSelect == 2) return {2, 2};
  return {1, o.Duplex ? 2 : 1};
}

// A serial printer gets every byte on its own, paced by flow control; the
// other devices take the same bytes in one write.
void Send(RunState& s, std::string_view bytes) {
  if (bytes.empty()) return;
  if (s.output.SerialDevice) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (i % 512 == 511) PollAbort(s);  // a slow line takes long for a block
      FlowControlWait(s);
      WriteOutput(s, bytes.substr(i, 1));
    }
    return;
  }
  FlowControlWait(s);
  WriteOutput(s, bytes);
}

void PrintLeafFile(RunState& s, const std::string& name) {
  s.output.CurrentOpenName = name;
  ByteReader file;
  if (int error = s.temporaries.OpenToRead(name, file)) OpenFailed(s, error);
  LeafLineCutter cutter(s.geometry.LineEnd);
  std::string block(static_cast<size_t>(kReadBlock), '\0');
  std::string out;
  while (true) {
    PollAbort(s);
    int64_t got = file.Read(block.data(), kReadBlock);
    if (got < 0) OpenFailed(s, static_cast<int>(-got));
    if (got == 0) break;
    out.clear();
    cutter.Feed(std::string_view(block.data(), static_cast<size_t>(got)), &out);
    Send(s, out);
  }
  out.clear();
  cutter.Finish(&out);
  Send(s, out);
  file.Close();
  if (!s.settings.NoDelete) IgnoreError(s.temporaries.Remove(name));
}

void ShowHeading(RunState& s, long firstLeaf, long lastLeaf, SideRange sides) {
  std::string text(texts::kPrintingLeafFilesOpen);
  text += std::to_string(firstLeaf) + "-" + std::to_string(lastLeaf);
  text += texts::kPrintingLeafFilesSide;
  text += std::to_string(sides.first) + "-" + std::to_string(sides.last);
  text += texts::kPrintingLeafFilesClose;
  s.con.MoveToColumn(1);
  s.con.Write(text);
  ClearToEnd(s);
  s.con.NewLine();  // the progress rows go below the heading
}

// Overwritten in place by every further leaf file.
void ShowProgress(RunState& s, long leaf, int side) {
  std::string text = " " + std::to_string(leaf);
  text += texts::kFieldLeaf;
  text += " " + std::to_string(side);
  text += texts::kFieldSide;
  s.con.MoveToColumn(1);
  s.con.Write(text);
  ClearToEnd(s);
  s.con.MoveToColumn(1);
}

}  // namespace

void PrintLeafFiles(RunState& s) {
  const Settings& o = s.settings;
  ReopenOutputDevice(s);
  const long lastLeaf = s.leafFiles.LastLeaf;
  long first = 1, last = lastLeaf, step = 1;
  if (o.ReverseLeafOrder) {
    first = lastLeaf;
    last = 1;
    step = -1;
  }
  SideRange sides = PrintedSides(o);
  if (o.Verbose) ShowHeading(s, first, last, sides);

  // The position's leaf and side are the loop's variables.
  PagePosition& p = s.engine.page();
  long leaf = first;
  for (; step > 0 ? leaf <= last : leaf >= last; leaf += step) {
    p.LeafNo = leaf;
    int side = sides.first;
    for (; side <= sides.last; ++side) {
      p.SideNo = side;
      PollAbort(s);
      if (o.Verbose) ShowProgress(s, leaf, side);
      // A leaf that held no row was never written: nothing to print for it.
      if (!LeafHasFiles(s, leaf)) continue;
      PrintLeafFile(s, LeafFileName(leaf, side));
    }
    p.SideNo = side;
  }
  p.LeafNo = leaf;

  // The back side made for the last leaf is a temporary file like the others,
  // also when these sides did not include it.
  bool backSidePrinted = sides.last == 2 && lastLeaf >= 1;
  if (s.leafFiles.BackSideCreated && !backSidePrinted && !o.NoDelete)
    IgnoreError(s.temporaries.Remove(LeafFileName(lastLeaf, 2)));

  FlowControlWait(s);
  WriteOutput(s, s.control.ResetBytes);
  CloseOutput(s);
  if (o.Verbose) {
    s.con.Write(texts::kLeafFilesPrinted);
    ClearToEnd(s);
    s.con.NewLine();
  }
}

}  // namespace vorlane
