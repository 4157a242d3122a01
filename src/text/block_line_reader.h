#pragma once
// The block line reader: one text file cut into lines at line feeds and form
// feeds, moved through the page engine's line window and counted.
#include <cstdint>
#include <functional>

#include "host/byte_source.h"
#include "host/spool.h"
#include "options/settings.h"
#include "text/line_window.h"
#include "text/long_line.h"
#include "text/text_decoder.h"
#include "text/text_stream.h"

namespace vorlane {

class BlockLineReader {
 public:
  /// Works on window; pollAbort (if any) runs before every block read;
  /// makeSpool (if any) gives the spool for text to be read again that the
  /// source cannot give twice (else it is kept in memory).
  BlockLineReader(const Settings& settings, LineWindow& window, std::function<void()> pollAbort,
                  SpoolMaker makeSpool = nullptr);
  /// Starts on a file: the window and the counters take their initial values
  /// (ReaderState -1: the next read is the priming read). With a decoder the
  /// file's bytes are converted to the run's character table as they are
  /// read, and its lines hold 8-bit characters.
  void Open(ByteSource& source, TextDecoder* decoder = nullptr);
  /// Advances the window by one line. Returns 0, or the error number of a
  /// read that failed: the run ends there.
  int ReadNextLine();
  /// The error number of a failed read of a line held in pieces, as its
  /// pieces were placed; 0 when none failed.
  int PieceError() const;
  /// Lets go of the file.
  void Close() { source_ = nullptr; }

  ReaderCounters& counters() { return counters_; }
  const ReaderCounters& counters() const { return counters_; }
  TextFileState& file() { return text_; }

 private:
  int64_t ReadBlock();
  void TrimEnd();
  void Cut(size_t at);
  void EndOfFile();
  // The line being collected has grown past the bound: it is scanned to its
  // break and taken in pieces.
  int ScanLongLine();
  // The text after the break at has grown past the bound without a byte the
  // end trim keeps: the reader looks on for one without holding the text.
  int LookPastEndBytes();
  // The spool may let go of text that no line needs any more.
  void ReleaseText();

  const Settings& settings_;
  LineWindow& window_;
  std::function<void()> pollAbort_;
  SpoolMaker makeSpool_;
  ByteSource* source_ = nullptr;
  TextStream stream_;
  TextFileState text_;
  ReaderCounters counters_;
  LongLine longLines_[2];            // the current line's and the look-ahead's
  LongLine* pendingLong_ = nullptr;  // scanned to its break, not cut yet
  bool pendingLongTrimmed_ = false;  // the end trim ends inside it
  std::string scratch_;              // bytes looked at ahead
};

}  // namespace vorlane
