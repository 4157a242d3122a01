#pragma once
// A PDF document made of printed pages, written as the pages come: each page
// is laid out on the character grid and written as soon as it is compressed
// (on worker threads, in page order); fonts,
// the pages tree, catalog, information and cross references follow at the
// end. Memory holds one page and the objects' offsets.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "pdf/flate.h"
#include "pdf/font_set.h"
#include "pdf/page_compressor.h"
#include "pdf/paper.h"
#include "pdf/pdf_writer.h"
#include "pdf/text_printer.h"

namespace vorlane::pdf {

/// What each byte code of the printed stream stands for: codes below 128 are
/// ASCII; a code's meaning never changes within a run. 0: nothing known.
using CharacterTable = std::function<char32_t(unsigned char code)>;

struct DocumentSetup {
  PaperSize paper;              // [points] as the page stands (landscape already turned)
  double marginPoints = 18;     // [points] kept free on every edge
  int columns = 80, rows = 62;  // [cells] of the grid
  bool duplex = false;          // ask the print dialog for two-sided printing
  bool landscape = false;       // two-sided: flip on the short edge
  std::string creator;          // "VORLANE 1.0.0"
  std::string creationDate;     // "D:20240101120000Z", or empty for none
  CharacterTable characters;
  std::function<std::string()> title;  // asked at the end; UTF-8
  int compressionLevel = 1;
};

/// Where the grid and its font lie on the page [points].
struct GridLayout {
  double cellWidth = 0, rowPitch = 0, fontSize = 0;
  int glyphWidth = 1000;     // [1/1000 of the font size] every glyph's advance: one cell
  double left = 0, top = 0;  // the grid's upper left corner, from the page's lower left
  double baselineDrop = 0;   // from the top of a row to its baseline
};

GridLayout LayOut(const DocumentSetup& setup, const FontMetrics& font);

class PdfDocument {
 public:
  PdfDocument(const DocumentSetup& setup, FontSet& fonts, ByteOutput out);
  /// Lays out one page and writes it, and any before it, once compressed
  /// (the header first, with the first page). Returns 0 or the error.
  int AddPage(const PrintedPage& page);
  /// Writes the rest of the document; nothing when no page was added.
  /// Returns 0 or the first error.
  int Finish();
  int64_t Pages() const { return pages_; }
  const GridLayout& Layout() const { return layout_; }

 private:
  struct Code {
    bool known = false;
    Glyph glyph;
    char32_t character = 0;
  };
  const Code& Resolve(unsigned char code);
  /// The page's content into content_; false when nothing shows on it.
  bool DrawPage(const PrintedPage& page);
  /// Writes the pages waiting, oldest first, at most most of them; with wait
  /// false only those compressed already.
  void WriteWaiting(bool wait, size_t most = SIZE_MAX);
  void WritePage(bool drawn);
  void WriteFonts(std::string* resources);
  void CloseNode();

  DocumentSetup setup_;
  FontSet& fonts_;
  PdfWriter writer_;
  Deflater deflater_;  // fonts and maps, at the end
  PageCompressor compressor_;
  std::deque<bool> waiting_;  // pages added, not yet written: drawn or blank
  int64_t pagesWritten_ = 0;
  GridLayout layout_;
  std::string fontSize_, lineWidth_;  // formatted once
  std::array<Code, 256> codes_;
  int catalog_ = 0, pagesRoot_ = 0, info_ = 0, resources_ = 0;
  int node_ = 0;               // pages tree node taking the next pages
  std::vector<int> nodeKids_;  // its pages so far
  std::vector<int> nodes_;     // every node, in order
  int64_t pages_ = 0;
  std::string content_, packed_;  // one page's stream, plain and compressed
  uint64_t hash_[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
};

}  // namespace vorlane::pdf
