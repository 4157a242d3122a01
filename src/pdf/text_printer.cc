#include "pdf/text_printer.h"

#include <algorithm>
#include <utility>

namespace vorlane::pdf {
namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;

bool Printable(unsigned char byte) { return byte >= 32 && byte != 127; }

}  // namespace

bool PrintedPage::Blank() const {
  for (const PrintedRow& row : rows) {
    if (row.codes.find_first_not_of(std::string_view("\0 ", 2)) != std::string::npos) return false;
    if (row.attributes.find_first_not_of('\0') != std::string::npos) return false;
  }
  return true;
}

TextPrinter::TextPrinter(const PrinterSetup& setup, std::function<void(const PrintedPage&)> eject)
    : setup_(setup), mark_(setup.sideMark), eject_(std::move(eject)) {
  setup_.rows = std::max(1, setup_.rows);
  page_.rows.resize(static_cast<size_t>(setup_.rows));
}

void TextPrinter::Feed(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (matched_ == 0 && Printable(byte)) {
      // Runs of printable bytes are copied whole: most of a stream is text.
      size_t end = i + 1;
      while (end < bytes.size() && Printable(static_cast<unsigned char>(bytes[end]))) ++end;
      PrintRun(bytes.substr(i, end - i));
      i = end;
      continue;
    }
    Byte(byte);
    ++i;
  }
}

void TextPrinter::Finish() {
  if (matched_ > 0) {
    // A side mark cut short was ordinary bytes after all.
    std::string held = mark_.substr(0, matched_);
    matched_ = 0;
    for (char c : held) Strike(static_cast<unsigned char>(c));
  }
  if (begun_) Eject();
}

// Every byte that is not part of a printable run: control bytes and the side
// mark, which is matched as it arrives and held back until it is whole.
void TextPrinter::Byte(unsigned char byte) {
  if (!mark_.empty()) {
    if (byte == static_cast<unsigned char>(mark_[matched_])) {
      if (++matched_ < mark_.size()) return;
      matched_ = 0;
      if (begun_) Eject();
      begun_ = true;
      row_ = 0;
      col_ = 0;
      return;
    }
    if (matched_ > 0) {
      // Not the mark: its first byte goes as an ordinary byte and the rest is
      // looked at again, as the mark may begin later in it.
      std::string again = mark_.substr(1, matched_ - 1);
      again.push_back(static_cast<char>(byte));
      matched_ = 0;
      Strike(static_cast<unsigned char>(mark_[0]));
      Feed(again);
      return;
    }
  }
  Strike(byte);
}

void TextPrinter::Strike(unsigned char byte) {
  switch (byte) {
    case kCarriageReturn:
      col_ = 0;
      if (setup_.autoLineFeed) ++row_;
      return;
    case kLineFeed:
      ++row_;
      if (setup_.autoCarriageReturn) col_ = 0;
      return;
    case kFormFeed:
      Eject();
      return;
    case kBackspace:
      if (col_ > 0) --col_;
      return;
    default:
      break;
  }
  if (!Printable(byte)) return;
  if (col_ >= static_cast<size_t>(setup_.maxColumns)) {
    ++col_;
    return;
  }
  PrintedRow& row = CurrentRow();
  if (row.codes.size() <= col_) {
    row.codes.resize(col_ + 1, '\0');
    row.attributes.resize(col_ + 1, '\0');
  }
  char& code = row.codes[col_];
  char& attr = row.attributes[col_];
  const char c = static_cast<char>(byte);
  // What a ribbon leaves: an underscore struck with a character either way
  // round underlines it, a character struck over itself is bold, and a blank
  // adds nothing to a cell already struck.
  if (code == '\0') {
    code = c;
  } else if (c == ' ') {
  } else if (c == '_' && code != '_') {
    attr = static_cast<char>(attr | kUnderline);
  } else if (code == ' ') {
    code = c;
  } else if (code == '_' && c != '_') {
    code = c;
    attr = static_cast<char>(attr | kUnderline);
  } else if (code == c) {
    attr = static_cast<char>(attr | kBold);
  } else {
    code = c;
  }
  if (c != ' ' || attr) begun_ = true;
  ++col_;
}

void TextPrinter::PrintRun(std::string_view run) {
  PrintedRow& row = CurrentRow();
  const size_t limit = static_cast<size_t>(setup_.maxColumns);
  if (col_ >= row.codes.size() && col_ < limit) {
    // Onto cells not struck yet: the bytes are the cells.
    size_t n = std::min(run.size(), limit - col_);
    row.codes.resize(col_, '\0');
    row.codes.append(run.substr(0, n));
    row.attributes.resize(row.codes.size(), '\0');
    if (run.substr(0, n).find_first_not_of(' ') != std::string_view::npos) begun_ = true;
    col_ += run.size();
    return;
  }
  for (char c : run) Strike(static_cast<unsigned char>(c));
}

PrintedRow& TextPrinter::CurrentRow() {
  while (row_ >= setup_.rows) {
    // Off the bottom of the sheet: the text goes on at the top of the next.
    const int row = row_ - setup_.rows;
    const size_t col = col_;
    Eject();
    row_ = row;
    col_ = col;
    begun_ = true;
  }
  return page_.rows[static_cast<size_t>(row_)];
}

void TextPrinter::Eject() {
  eject_(page_);
  ++pages_;
  for (PrintedRow& row : page_.rows) {
    row.codes.clear();
    row.attributes.clear();
  }
  begun_ = false;
  row_ = 0;
  col_ = 0;
}

}  // namespace vorlane::pdf
