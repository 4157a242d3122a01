#pragma once
// The block line reader: one text file cut into lines at line feeds and form
// feeds, moved through the page engine's line window and counted.
#include <cstdint>
#include <functional>

#include "host/byte_source.h"
#include "options/settings.h"
#include "text/line_window.h"
#include "text/text_decoder.h"

namespace vorlane {

class BlockLineReader {
 public:
  /// Works on window; pollAbort (if any) runs before every block read.
  BlockLineReader(const Settings& settings, LineWindow& window, std::function<void()> pollAbort);
  /// Starts on a file: the window and the counters take their initial values
  /// (ReaderState -1: the next read is the priming read). With a decoder the
  /// file's bytes are converted to the run's character table as they are
  /// read, and its lines hold 8-bit characters.
  void Open(ByteSource& source, TextDecoder* decoder = nullptr);
  /// Advances the window by one line. Returns 0, or the error number of a
  /// read that failed: the run ends there.
  int ReadNextLine();
  /// Lets go of the file.
  void Close() {
    source_ = nullptr;
    decoder_ = nullptr;
  }

  ReaderCounters& counters() { return counters_; }
  const ReaderCounters& counters() const { return counters_; }
  TextFileState& file() { return text_; }

 private:
  const Settings& settings_;
  LineWindow& window_;
  std::function<void()> pollAbort_;
  ByteSource* source_ = nullptr;
  TextDecoder* decoder_ = nullptr;
  TextFileState text_;
  ReaderCounters counters_;
};

}  // namespace vorlane
