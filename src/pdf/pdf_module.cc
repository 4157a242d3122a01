/*
 * Drives the PDF back end through a table of C function pointers, turning strings, settings and
 * callbacks into plain C values on the way in and result codes into exceptions or error numbers on
 * the way out. The table is loaded once, fonts are opened from it, and a sink holds those fonts
 * for as long as it lives. Printer bytes go in through Write; finished document bytes come back
 * through Deliver. An exception thrown in a callback is parked in thrown_ and rethrown by Checked
 * once the C call has returned, so it does not unwind through the module.
 */
#include "pdf/pdf_module.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "host/program_module.h"

namespace vorlane::pdf {
namespace {

VorlanePdfText Text(std::string_view text) { return {text.data(), text.size()}; }

// A failure of the module that is not the output's: as if thrown here.
int Raise(int result) {
  // Zero and positive results pass through as the output's own error numbers, so a device error of
  // 28 is returned, not thrown.
  if (result == VORLANE_PDF_NO_MEMORY) throw std::bad_alloc();
  if (result < 0) throw std::runtime_error("the PDF module failed");
  return result;
}

}  // namespace

const VorlanePdfModule* LoadModule(const std::string& programPath, std::string* why) {
  // Set only after the version matches, so a failed load is tried again on the next call; after a
  // success, programPath is no longer looked at.
  static const VorlanePdfModule* loaded = nullptr;
  if (loaded) return loaded;
  auto* module = static_cast<const VorlanePdfModule*>(
      LoadProgramModule(programPath, kModuleName, VORLANE_PDF_MODULE_TABLE, why));
  if (!module) return nullptr;
  // A module left from another version of the program does not fit its door.
  if (module->version != VORLANE_PDF_MODULE_VERSION) {
    *why = std::string(kModuleName) + ": version " + std::to_string(module->version) + ", not " +
           std::to_string(VORLANE_PDF_MODULE_VERSION);
    return nullptr;
  }
  return loaded = module;
}

std::shared_ptr<ModuleFonts> ModuleFonts::Open(const VorlanePdfModule& module,
                                               const std::string& name, bool file,
                                               FontProblem* problem) {
  int why = 0;
  VorlanePdfFonts* fonts = module.openFonts(Text(name), file ? 1 : 0, &why);
  if (!fonts) {
    Raise(why);
    *problem =
        why == VORLANE_PDF_FONT_NOT_TRUETYPE ? FontProblem::kNotTrueType : FontProblem::kNotFound;
    return nullptr;
  }
  *problem = FontProblem::kNone;
  // Until the ModuleFonts exists nothing owns the handle, so a failed allocation must close it
  // here.
  try {
    return std::make_shared<ModuleFonts>(module, fonts);
  } catch (...) {
    module.closeFonts(fonts);
    throw;
  }
}

ModuleSink::ModuleSink(const DocumentSetup& document, const PrinterSetup& printer,
                       std::shared_ptr<ModuleFonts> fonts, std::unique_ptr<OutputSink> inner,
                       ByteOutput deliver)
    : fonts_(std::move(fonts)),
      module_(fonts_->Module()),
      inner_(std::move(inner)),
      characters_(document.characters),
      title_(document.title),
      deliver_(deliver ? std::move(deliver)
                       : ByteOutput([this](std::string_view b) { return inner_->Write(b); })) {
  VorlanePdfSetup c{};
  c.paperWidth = document.paper.width;
  c.paperHeight = document.paper.height;
  c.marginPoints = document.marginPoints;
  c.columns = document.columns;
  c.rows = document.rows;
  c.duplex = document.duplex;
  c.landscape = document.landscape;
  c.creator = Text(document.creator);
  c.creationDate = Text(document.creationDate);
  c.compressionLevel = document.compressionLevel;
  c.printerRows = printer.rows;
  c.maxColumns = printer.maxColumns;
  c.autoLineFeed = printer.autoLineFeed;
  c.autoCarriageReturn = printer.autoCarriageReturn;
  c.sideMark = Text(printer.sideMark);
  c.context = this;
  // A null pointer tells the module that there is no such callback; calling an empty std::function
  // would throw instead.
  c.character = characters_ ? Character : nullptr;
  c.title = title_ ? Title : nullptr;
  c.deliver = Deliver;
  int error = 0;
  sink_ = module_.openSink(&c, fonts_->Fonts(), &error);
  if (!sink_) Raise(error ? error : VORLANE_PDF_FAILED);
}

ModuleSink::~ModuleSink() { module_.closeSink(sink_); }

uint32_t ModuleSink::Character(void* context, unsigned char code) {
  auto* self = static_cast<ModuleSink*>(context);
  try {
    return static_cast<uint32_t>(self->characters_(code));
  } catch (...) {
    // The result has no room for an error, so 0, nothing known, stands in until Checked rethrows.
    self->thrown_ = std::current_exception();
    return 0;
  }
}

int ModuleSink::Title(void* context, VorlanePdfText* title) {
  auto* self = static_cast<ModuleSink*>(context);
  try {
    // The C struct holds only a pointer and a size, so the text is kept in a member that outlives
    // this call.
    self->titleText_ = self->title_();
    *title = Text(self->titleText_);
    return 0;
  } catch (...) {
    self->thrown_ = std::current_exception();
    return VORLANE_PDF_STOPPED;
  }
}

int ModuleSink::Deliver(void* context, const char* bytes, size_t size) {
  auto* self = static_cast<ModuleSink*>(context);
  try {
    return self->deliver_(std::string_view(bytes, size));
  } catch (...) {
    self->thrown_ = std::current_exception();
    return VORLANE_PDF_STOPPED;
  }
}

int ModuleSink::Checked(int result) {
  // Comes before Raise so that the callback's own exception wins over the code it caused; the
  // exchange clears it, so it is thrown once.
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
  return Raise(result);
}

int ModuleSink::Write(std::string_view bytes) {
  return Checked(module_.write(sink_, bytes.data(), bytes.size()));
}

int ModuleSink::Close() {
  int error = Checked(module_.finish(sink_));
  int closed = inner_->Close();
  // The inner sink is closed even when finishing returned an error number, and the earlier error
  // wins: 61 from finish and 5 from closing give 61.
  return error ? error : closed;
}

}  // namespace vorlane::pdf
