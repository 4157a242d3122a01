#pragma once
// A text printer in software: the byte stream a raw line printer would
// receive becomes pages of character cells, laid out as paper would show them.
//   CR         the column goes back to 0 (with auto line feed also a new row)
//   LF         one row down (with auto carriage return also column 0)
//   FF         the page is ejected, blank or not
//   BS         one column back: the next byte strikes over that cell
//   side mark  a side begins: the page under way is ejected first
// Other control bytes are not drawn and take no column. A row past the last
// of the page continues on a new page, as paper would.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::pdf {

/// Marks the start of a side in the byte stream. It holds no CR, LF or FF,
/// so leaf files carry it unchanged and their printing passes it on whole.
inline constexpr std::string_view kSideMark = "\x1b\x1fVORLANE\x1f";

/// Cell attributes, struck over a character.
enum CellAttribute : uint8_t { kUnderline = 1, kBold = 2 };

/// One printed row: a code per cell (0 where nothing was struck) and its
/// attributes; both as long as the last struck cell.
struct PrintedRow {
  std::string codes;
  std::string attributes;  // CellAttribute bits per cell
};

/// One ejected page: its rows, top first; rows without a struck cell are empty.
struct PrintedPage {
  std::vector<PrintedRow> rows;
  bool Blank() const;
};

struct PrinterSetup {
  int rows = 62;                    // [rows] of a page
  int maxColumns = 1024;            // [columns] a row holds; bytes past it are not drawn
  bool autoLineFeed = false;        // CR also moves down a row
  bool autoCarriageReturn = false;  // LF also goes back to column 0
  std::string_view sideMark = kSideMark;
};

class TextPrinter {
 public:
  /// eject receives every finished page; the page is reused after it returns.
  TextPrinter(const PrinterSetup& setup, std::function<void(const PrintedPage&)> eject);
  void Feed(std::string_view bytes);
  /// The end of the stream: a page with anything on it, or begun by a side
  /// mark, is ejected.
  void Finish();
  /// Pages ejected so far.
  int64_t Pages() const { return pages_; }

 private:
  void Byte(unsigned char byte);
  void Strike(unsigned char byte);
  void PrintRun(std::string_view run);
  void Eject();
  PrintedRow& CurrentRow();

  PrinterSetup setup_;
  std::string mark_;
  std::function<void(const PrintedPage&)> eject_;
  PrintedPage page_;
  int row_ = 0;         // [rows from the top of the page]
  size_t col_ = 0;      // [columns from the left edge]
  bool begun_ = false;  // something struck, or a side mark, since the last eject
  size_t matched_ = 0;  // bytes of the side mark matched and held back
  int64_t pages_ = 0;
};

}  // namespace vorlane::pdf
