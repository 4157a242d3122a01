#pragma once
#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vorlane {

/// Second pass of isolate-leaves mode: reopens the device, prints and deletes
/// the leaf files, sends the reset bytes.
void PrintLeafFiles(RunState& s);

/// Turns the bytes of a leaf file into the bytes printed for it. The file is
/// cut at carriage returns (a line feed right after one belongs to the same
/// line end); every piece ended by one is followed by the line end, and so is
/// the piece the end of the file ends unless it holds a form feed (the end of
/// a side). A CR LF file with CR LF line ends comes out unchanged. Bytes may
/// arrive in blocks of any size; a piece may span blocks.
class LeafLineCutter {
 public:
  explicit LeafLineCutter(std::string_view lineEnd) : lineEnd_(lineEnd) {}
  /// Appends the output for these bytes to *out.
  void Feed(std::string_view bytes, std::string* out);
  /// End of the file: the last piece may end without a carriage return.
  void Finish(std::string* out);

 private:
  std::string lineEnd_;
  bool afterCR_ = false;     // the last byte fed was a CR: an LF may still follow
  bool inPiece_ = false;     // the current piece has bytes
  bool pieceHasFF_ = false;  // the current piece holds a form feed
};

}  // namespace vorlane
