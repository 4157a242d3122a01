#pragma once
// The page engine: the lines of text files in, finished sides out.
//
// It owns the line window (filled by its block line reader), the line layout,
// the page position and the side buffer. It reads the settings and the
// geometry that validation fixed, and every finished side leaves through a
// SideSink: the engine composes the bytes, but never opens, paces or writes
// a device, and never writes to the console. Its operations keep the names
// of the steps they are (PlaceLine, StoreSegment, NewPage, WriteSide...);
// each is defined in the file of its concept (page_builder.cc,
// side_buffer.cc, leaf_geometry.cc, page_header.cc, line_transform.cc).
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "host/abort_flag.h"
#include "host/byte_source.h"
#include "host/clock_time.h"
#include "host/spool.h"
#include "leaf/page_position.h"
#include "leaf/side_sink.h"
#include "options/settings.h"
#include "text/block_line_reader.h"
#include "text/line_window.h"

namespace vorlane {

/// What the engine asks of the run around it. An empty hook does nothing
/// (without a flag no abort ever comes; the clock stands at its zero time).
struct EngineHooks {
  /// Polled before every line, every block read and every further row of a
  /// cut line, asked directly so that a poll costs one call; once it is up,
  /// userAbort serves it and ends the run by throwing.
  AbortFlag* abort = nullptr;
  std::function<void()> userAbort;
  /// With Verbose: the position display, before every page row is stored.
  std::function<void(const PagePosition&)> showPosition;
  /// The clock of the page headers, read for every page top.
  std::function<ClockTime()> now;
  /// Where the pieces of a line too long to hold are kept when its file
  /// cannot be read twice (standard input, converted text); in memory when
  /// empty.
  SpoolMaker makeSpool;
};

/// The file being printed as its page headers name it: the list-file entry's
/// path (DOS form), name and extension, and its date and time texts.
struct PageTitle {
  std::string EntryPath, EntryBase, EntryExt, EntryStamp, EntryDate;
};

class PageEngine {
 public:
  /// The references must outlive the engine; settings and geometry are read
  /// when used, so they may be filled in after construction.
  PageEngine(const Settings& settings, const Geometry& geometry, const ControlBytes& control,
             SideSink& sink, EngineHooks hooks);
  PageEngine(const PageEngine&) = delete;
  PageEngine& operator=(const PageEngine&) = delete;

  /// Sizes the side buffer once validation has fixed the geometry.
  void AllocateSideBuffer();

  // ---- one text file ---------------------------------------------------
  /// Starts a text file: the reader on source, the line window, the line
  /// number and the per-file values (page number, PageRow 999, underline
  /// state) reset. source (and decoder, which converts the text to the run's
  /// character table when given) must stay until EndTextFile.
  void OpenTextFile(ByteSource& source, PageTitle title, TextDecoder* decoder = nullptr);
  enum class FileEnd {
    kLastLine,     // the file's last line is placed (or dropped)
    kPastLeafEnd,  // the current leaf passed LeafEnd: the first pass ends
    kReadFailed,   // a read failed (ReadError); the run ends there
  };
  /// The line loop over the open file: every line read, transformed, checked
  /// for form feeds and placed, until one of the ends above.
  FileEnd PrintTextFile();
  int ReadError() const { return readError_; }  // error number after kReadFailed
  /// End of the file: its last page counted as a form feed; with
  /// IsolateFiles the next file starts on a new leaf.
  void EndTextFile();

  // ---- the steps -------------------------------------------------------
  /// Advances the line window. Returns 0 or the error number of a failed read.
  int ReadNextLine() { return reader_.ReadNextLine(); }
  /// Character filter, blank runs, blank lines and the underline state of
  /// CurLine; may set SkipLine.
  void TransformLine();
  /// Form-feed lines and the page-fit check; may start a new page. Inline:
  /// it runs before every line and every page row.
  void HandleFormFeeds() {
    if (!LineFitsOpenPage()) BreakPageForLine();
  }
  /// Places CurLine, cut into page rows, each stored by StoreSegment.
  void PlaceLine() { PlaceLine(window_.CurLine); }
  /// Places line: CurLine, or a header row of the page top (HeaderMode),
  /// which is cut like any line but takes no number and no underline.
  void PlaceLine(LineText& line);
  /// Stores Segment as the next row of the current page.
  void StoreSegment();
  /// Appends the underline (backspaces and underscores) to Segment.
  void Underline();
  /// Starts the next logical page; writes the finished leaf first.
  void NewPage();
  /// Separator rows and header rows of the page just started.
  void PlacePageTop();
  /// Writes the chosen sides of the leaf in the side buffer.
  void WriteLeaf();
  /// Composes side SideNo of leaf LeafNo (or only empties it when the leaf is
  /// not selected), hands it to the sink and resets its rows used.
  void WriteSide();
  /// With IsolateFiles: moves PageSeq to the last page of the current leaf.
  void EndOfFileLeafJump();

  /// Rows the current page can hold (a lower page also holds its separator rows).
  int PageCapacity() const {
    int rows = geometry_.PageLines;
    if (page_.PageDown >= 2) rows += static_cast<int>(settings_.ChrHor.size());
    return rows;
  }
  /// Side row of row r of the current page.
  int SideRow(int r) const {
    const int down = page_.PageDown;
    int row = (down - 1) * geometry_.PageLines + r;
    if (down > 2) row += (down - 2) * static_cast<int>(settings_.ChrHor.size());
    return row;
  }
  /// True when HandleFormFeeds leaves everything as it is without asking
  /// further: a page top being placed, or a plain line whose rows, at least
  /// one and each PageCols columns (an estimate: the cut can need more), are
  /// left on the open page. Compared as columns, so that no row of any line
  /// pays for a division.
  bool LineFitsOpenPage() const {
    if (layout_.HeaderMode) return true;
    const LineText& line = window_.CurLine;
    if (line.formFeed || page_.noPageOpen) return false;
    const long long cols = std::max(1, geometry_.PageCols);
    const long long room = PageCapacity() - page_.PageRow;
    return room >= 1 && static_cast<long long>(line.size()) <= room * cols;
  }

  // ---- state, for the run around the engine and for tests ---------------
  LineWindow& window() { return window_; }
  const LineWindow& window() const { return window_; }
  LineLayout& layout() { return layout_; }
  PagePosition& page() { return page_; }
  const PagePosition& page() const { return page_; }
  SideBuffer& sides() { return sides_; }
  ReaderCounters& counters() { return reader_.counters(); }
  const ReaderCounters& counters() const { return reader_.counters(); }
  BlockLineReader& reader() { return reader_; }

 private:
  void PollAbort() {
    if (abort_->AbortRequested()) hooks_.userAbort();
  }
  // The part of HandleFormFeeds past the fit check: a form-feed line, or a
  // line that does not fit the open page.
  void BreakPageForLine();
  // True for a line longer than any page when the open page still takes a
  // row of it: the line is cut across pages from there.
  bool LineRunsOnFromOpenPage() const;
  // A separator or header row of the page top.
  void PlaceHeaderRow(std::string_view row);

  const Settings& settings_;
  const Geometry& geometry_;
  const ControlBytes& control_;
  SideSink& sink_;
  EngineHooks hooks_;
  AbortFlag* abort_;
  LineWindow window_;
  BlockLineReader reader_;  // fills window_
  LineLayout layout_;
  PagePosition page_;
  SideBuffer sides_;
  PageTitle title_;
  int readError_ = 0;
};

}  // namespace vorlane
