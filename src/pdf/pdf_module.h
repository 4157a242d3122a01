#pragma once
// The PDF back end as the program sees it: a module of its own, loaded for
// /PDF only, so that a run without /PDF loads none of its libraries. These
// classes drive its C door (pdf/module_api.h) and carry what a callback of
// the program throws across it: the exception comes out here again.
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "pdf/font_set.h"
#include "pdf/module_api.h"
#include "pdf/pdf_document.h"
#include "pdf/text_printer.h"

namespace vorlane::pdf {

/// The file name of the module.
inline constexpr std::string_view kModuleName = "vorlane-pdf.so";

/// The module of the program at programPath, loaded on the first call. nullptr
/// with *why when it cannot be loaded or is not of this program's version.
const VorlanePdfModule* LoadModule(const std::string& programPath, std::string* why);

/// The fonts of a document, opened in the module; shared by the sinks of a run.
class ModuleFonts {
 public:
  /// As FontSet::Open. Memory that runs out in the module throws bad_alloc.
  static std::shared_ptr<ModuleFonts> Open(const VorlanePdfModule& module, const std::string& name,
                                           bool file, FontProblem* problem);
  ModuleFonts(const VorlanePdfModule& module, VorlanePdfFonts* fonts)
      : module_(module), fonts_(fonts) {}
  ~ModuleFonts() { module_.closeFonts(fonts_); }
  ModuleFonts(const ModuleFonts&) = delete;
  ModuleFonts& operator=(const ModuleFonts&) = delete;
  const VorlanePdfModule& Module() const { return module_; }
  VorlanePdfFonts* Fonts() const { return fonts_; }

 private:
  const VorlanePdfModule& module_;
  VorlanePdfFonts* fonts_;
};

/// PdfSink through the module: the same contract.
class ModuleSink : public OutputSink {
 public:
  ModuleSink(const DocumentSetup& document, const PrinterSetup& printer,
             std::shared_ptr<ModuleFonts> fonts, std::unique_ptr<OutputSink> inner,
             ByteOutput deliver = nullptr);
  ~ModuleSink() override;
  ModuleSink(const ModuleSink&) = delete;
  ModuleSink& operator=(const ModuleSink&) = delete;
  int Write(std::string_view bytes) override;
  int Close() override;
  int DeviceErrorCode() const override { return inner_ ? inner_->DeviceErrorCode() : 0; }
  std::string DeviceErrorName() const override {
    return inner_ ? inner_->DeviceErrorName() : std::string();
  }

 private:
  static uint32_t Character(void* context, unsigned char code);
  static int Title(void* context, VorlanePdfText* title);
  static int Deliver(void* context, const char* bytes, size_t size);
  /// A result of the module: what a callback threw is thrown again.
  int Checked(int result);

  std::shared_ptr<ModuleFonts> fonts_;
  const VorlanePdfModule& module_;
  std::unique_ptr<OutputSink> inner_;
  CharacterTable characters_;
  std::function<std::string()> title_;
  ByteOutput deliver_;
  std::string titleText_;
  std::exception_ptr thrown_;
  VorlanePdfSink* sink_ = nullptr;
};

}  // namespace vorlane::pdf
