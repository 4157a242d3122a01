/*
 * The first error is kept in error_ and stops both feeding and finishing, but inner_ is closed
 * regardless.
 */
#include "pdf/pdf_sink.h"

#include <utility>

namespace vorlane::pdf {

PdfSink::PdfSink(const DocumentSetup& document, const PrinterSetup& printer,
                 std::shared_ptr<FontSet> fonts, std::unique_ptr<OutputSink> inner,
                 ByteOutput deliver)
    : fonts_(std::move(fonts)),
      inner_(std::move(inner)),
      document_(document, *fonts_,
                deliver ? std::move(deliver)
                        : ByteOutput([this](std::string_view b) { return inner_->Write(b); })),
      printer_(printer, [this](const PrintedPage& page) {
        if (!error_) error_ = document_.AddPage(page);
      }) {}

int PdfSink::Write(std::string_view bytes) {
  if (!error_) printer_.Feed(bytes);
  return error_;
}

int PdfSink::Close() {
  // This may eject the last page into document_, so it runs before the document is finished.
  if (!error_) printer_.Finish();
  if (!error_) error_ = document_.Finish();
  int closed = inner_->Close();
  return error_ ? error_ : closed;
}

}  // namespace vorlane::pdf
