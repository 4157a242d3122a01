#pragma once
// A PDF printer as an output sink: the raw bytes written to it are read by
// the text printer, each ejected page becomes a page of the document, and
// the document's bytes go on to the real output.
#include <memory>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "pdf/pdf_document.h"
#include "pdf/text_printer.h"

namespace vorlane::pdf {

class PdfSink : public OutputSink {
 public:
  /// deliver hands the document's bytes on (to inner, when it is empty);
  /// inner is closed by Close. A sink that never ejects a page writes nothing.
  PdfSink(const DocumentSetup& document, const PrinterSetup& printer,
          std::shared_ptr<FontSet> fonts, std::unique_ptr<OutputSink> inner,
          ByteOutput deliver = nullptr);
  int Write(std::string_view bytes) override;
  int Close() override;
  int DeviceErrorCode() const override { return inner_ ? inner_->DeviceErrorCode() : 0; }
  std::string DeviceErrorName() const override {
    return inner_ ? inner_->DeviceErrorName() : std::string();
  }
  int64_t Pages() const { return document_.Pages(); }

 private:
  std::shared_ptr<FontSet> fonts_;
  std::unique_ptr<OutputSink> inner_;
  PdfDocument document_;
  TextPrinter printer_;
  int error_ = 0;
};

}  // namespace vorlane::pdf
