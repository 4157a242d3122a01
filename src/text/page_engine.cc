#include "text/page_engine.h"

#include <utility>

namespace vorlane {
namespace {

// A flag that is never up, for an engine without one.
class NoAbort : public AbortFlag {
 public:
  bool AbortRequested() override { return false; }
};

EngineHooks WithDefaults(EngineHooks hooks) {
  static NoAbort never;
  if (!hooks.abort) hooks.abort = &never;
  if (!hooks.userAbort) hooks.userAbort = [] {};
  if (!hooks.showPosition) hooks.showPosition = [](const PagePosition&) {};
  if (!hooks.now) hooks.now = [] { return ClockTime{}; };
  return hooks;
}

}  // namespace

PageEngine::PageEngine(const Settings& settings, const Geometry& geometry,
                       const ControlBytes& control, SideSink& sink, EngineHooks hooks)
    : settings_(settings),
      geometry_(geometry),
      control_(control),
      sink_(sink),
      hooks_(WithDefaults(std::move(hooks))),
      abort_(hooks_.abort),
      reader_(
          settings, window_, [this] { PollAbort(); }, hooks_.makeSpool) {}

void PageEngine::OpenTextFile(ByteSource& source, PageTitle title, TextDecoder* decoder) {
  title_ = std::move(title);
  reader_.Open(source, decoder);
  window_.LineNum = 0;
  page_.PageNo = 0;
  page_.PageRow = 999;  // the first line starts a new page
  page_.noPageOpen = true;
  layout_.UnderlineState = 0;
}

PageEngine::FileEnd PageEngine::PrintTextFile() {
  const Settings& o = settings_;
  LineWindow& w = window_;
  while (true) {
    PollAbort();
    w.SkipLine = 0;
    if (int error = ReadNextLine()) {
      readError_ = error;
      return FileEnd::kReadFailed;
    }
    if (w.ReaderState < 0) {
      w.ReaderState = 0;  // the priming read only filled the look-ahead
      continue;
    }
    TransformLine();
    if (!w.SkipLine) HandleFormFeeds();
    // A dropped last line ends the file there: reading on would print the
    // end-of-file sentinel as text.
    if (w.SkipLine) {
      if (w.ReaderState > 0) return FileEnd::kLastLine;
      continue;
    }
    PlaceLine();
    if (int error = reader_.PieceError()) {  // a line in pieces could not be read again
      readError_ = error;
      return FileEnd::kReadFailed;
    }
    if (w.ReaderState > 0) return FileEnd::kLastLine;
    if (page_.LeafNo > o.LeafEnd) return FileEnd::kPastLeafEnd;
  }
}

void PageEngine::EndTextFile() {
  ++reader_.counters().FormFeedCount;  // the end of the file ends its last page
  reader_.Close();
  if (settings_.IsolateFiles) EndOfFileLeafJump();
}

}  // namespace vorlane
