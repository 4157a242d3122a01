// The PDF module's side of its door (pdf/module_api.h): the fonts and the
// PDF sink behind plain C calls. Nothing thrown here leaves a call.
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pdf/font_set.h"
#include "pdf/module_api.h"
#include "pdf/pdf_sink.h"

struct VorlanePdfFonts {
  std::shared_ptr<vorlane::pdf::FontSet> set;
};

struct VorlanePdfSink {
  std::unique_ptr<vorlane::pdf::PdfSink> sink;
};

namespace vorlane::pdf {
namespace {

// The device stays with the program: the document goes out through deliver,
// and the program closes the device itself.
class NoDevice : public OutputSink {
 public:
  int Write(std::string_view) override { return 0; }
  int Close() override { return 0; }
};

std::string_view View(VorlanePdfText text) { return {text.data ? text.data : "", text.size}; }

// A failed callback of the program, inside the module: unwound to the door.
struct Stopped {};

// The result of a call that threw.
int Caught() {
  try {
    throw;
  } catch (const Stopped&) {
    return VORLANE_PDF_STOPPED;
  } catch (const std::bad_alloc&) {
    return VORLANE_PDF_NO_MEMORY;
  } catch (const std::length_error&) {  // a request larger than any allocation
    return VORLANE_PDF_NO_MEMORY;
  } catch (...) {
    return VORLANE_PDF_FAILED;
  }
}

VorlanePdfFonts* OpenFonts(VorlanePdfText name, int file, int* problem) noexcept {
  try {
    FontProblem why = FontProblem::kNotFound;
    std::unique_ptr<FontSet> set = FontSet::Open(std::string(View(name)), file != 0, &why);
    if (!set) {
      *problem = why == FontProblem::kNotTrueType ? VORLANE_PDF_FONT_NOT_TRUETYPE
                                                  : VORLANE_PDF_FONT_NOT_FOUND;
      return nullptr;
    }
    *problem = 0;
    return new VorlanePdfFonts{std::move(set)};
  } catch (...) {
    *problem = Caught();
    return nullptr;
  }
}

void CloseFonts(VorlanePdfFonts* fonts) noexcept { delete fonts; }

VorlanePdfSink* OpenSink(const VorlanePdfSetup* c, VorlanePdfFonts* fonts, int* error) noexcept {
  try {
    DocumentSetup d;
    d.paper = PaperSize{c->paperWidth, c->paperHeight};
    d.marginPoints = c->marginPoints;
    d.columns = c->columns;
    d.rows = c->rows;
    d.duplex = c->duplex != 0;
    d.landscape = c->landscape != 0;
    d.creator = View(c->creator);
    d.creationDate = View(c->creationDate);
    d.compressionLevel = c->compressionLevel;
    void* context = c->context;
    if (auto* character = c->character)
      d.characters = [character, context](unsigned char code) {
        return static_cast<char32_t>(character(context, code));
      };
    if (auto* title = c->title)
      d.title = [title, context] {
        VorlanePdfText text{nullptr, 0};
        if (title(context, &text)) throw Stopped{};
        return std::string(View(text));
      };
    ByteOutput deliver;
    if (auto* out = c->deliver)
      deliver = [out, context](std::string_view bytes) {
        return out(context, bytes.data(), bytes.size());
      };

    PrinterSetup p;
    p.rows = c->printerRows;
    p.maxColumns = c->maxColumns;
    p.autoLineFeed = c->autoLineFeed != 0;
    p.autoCarriageReturn = c->autoCarriageReturn != 0;
    p.sideMark = View(c->sideMark);  // the printer keeps a copy
    auto sink = std::make_unique<VorlanePdfSink>();
    sink->sink = std::make_unique<PdfSink>(d, p, fonts->set, std::make_unique<NoDevice>(),
                                           std::move(deliver));
    *error = 0;
    return sink.release();
  } catch (...) {
    *error = Caught();
    return nullptr;
  }
}

int Write(VorlanePdfSink* sink, const char* bytes, size_t size) noexcept {
  try {
    return sink->sink->Write(std::string_view(bytes, size));
  } catch (...) {
    return Caught();
  }
}

int Finish(VorlanePdfSink* sink) noexcept {
  try {
    return sink->sink->Close();
  } catch (...) {
    return Caught();
  }
}

void CloseSink(VorlanePdfSink* sink) noexcept { delete sink; }

}  // namespace
}  // namespace vorlane::pdf

// The one symbol the module exports.
extern "C" __attribute__((visibility("default"))) const VorlanePdfModule vorlane_pdf_module = {
    VORLANE_PDF_MODULE_VERSION, vorlane::pdf::OpenFonts, vorlane::pdf::CloseFonts,
    vorlane::pdf::OpenSink,     vorlane::pdf::Write,     vorlane::pdf::Finish,
    vorlane::pdf::CloseSink};
