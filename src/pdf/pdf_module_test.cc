#include "pdf/pdf_module.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <memory>
#include <new>
#include <string>

#include "pdf/pdf_sink.h"

// The module as the program loads it (the one built beside this test), against
// the same back end linked in directly: the C door must pass on every setting
// and callback, and every failure, both ways.
namespace vorlane::pdf {
namespace {

std::string ThisProgram() {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

const VorlanePdfModule& Module() {
  std::string why;
  const VorlanePdfModule* module = LoadModule(ThisProgram(), &why);
  if (!module) ADD_FAILURE() << why;
  static const VorlanePdfModule none{};
  return module ? *module : none;
}

// What the program's channels ask of a document, each setting off its default.
DocumentSetup Document() {
  DocumentSetup d;
  d.paper = {612, 1008};
  d.marginPoints = 30;
  d.columns = 70;
  d.rows = 40;
  d.duplex = true;
  d.landscape = true;
  d.creator = "VORLANE test";
  d.creationDate = "D:20240101000000Z";
  d.compressionLevel = 6;
  d.characters = [](unsigned char code) -> char32_t { return code == 0x80 ? U'\u00e4' : 0; };
  d.title = [] { return std::string("a.txt, b.txt"); };
  return d;
}

PrinterSetup Printer() {
  PrinterSetup p;
  p.rows = 40;
  p.maxColumns = 60;
  p.autoCarriageReturn = true;  // LF alone ends a row
  return p;
}

// Two sides of raw printer bytes: side marks, overstrikes, a code above 127,
// a row longer than the printer's.
std::string Sides() {
  std::string side1 =
      std::string(kSideMark) + "first\b\b\b\b\b_____\nB\bB \x80\n" + std::string(80, 'w') + "\n";
  return side1 + std::string(kSideMark) + "second side\n";
}

TEST(PdfModule, TheDocumentThroughTheDoorIsTheDocumentWithoutIt) {
  const VorlanePdfModule& module = Module();
  ASSERT_EQ(module.version, VORLANE_PDF_MODULE_VERSION);
  FontProblem problem;
  std::shared_ptr<ModuleFonts> fonts =
      ModuleFonts::Open(module, "DejaVu Sans Mono", false, &problem);
  std::shared_ptr<FontSet> direct(FontSet::Open("DejaVu Sans Mono", false, &problem));
  if (!fonts || !direct) GTEST_SKIP() << "DejaVu Sans Mono is not installed (fonts-dejavu-core)";

  std::string through, without;
  bool closed = false;
  class Device : public OutputSink {
   public:
    Device(std::string* bytes, bool* closed) : bytes_(bytes), closed_(closed) {}
    int Write(std::string_view b) override {
      bytes_->append(b);
      return 0;
    }
    int Close() override {
      *closed_ = true;
      return 0;
    }

   private:
    std::string* bytes_;
    bool* closed_;
  };
  ModuleSink sink(Document(), Printer(), fonts, std::make_unique<Device>(&through, &closed));
  PdfSink reference(Document(), Printer(), direct, MakeMemorySink(&without));
  // In pieces that cut the side marks and the overstrikes.
  std::string raw = Sides();
  for (size_t at = 0; at < raw.size(); at += 7) {
    EXPECT_EQ(sink.Write(raw.substr(at, 7)), 0);
    EXPECT_EQ(reference.Write(raw.substr(at, 7)), 0);
  }
  EXPECT_FALSE(closed);
  EXPECT_EQ(sink.Close(), 0);
  EXPECT_EQ(reference.Close(), 0);
  EXPECT_TRUE(closed);
  ASSERT_FALSE(without.empty());
  EXPECT_NE(without.find("/Duplex/DuplexFlipShortEdge"), std::string::npos);
  EXPECT_EQ(through, without);

  // The fonts are the run's: a second document draws with them as well.
  std::string again;
  ModuleSink second(Document(), Printer(), fonts, MakeMemorySink(&again));
  EXPECT_EQ(second.Write(raw), 0);
  EXPECT_EQ(second.Close(), 0);
  EXPECT_EQ(again, without);
}

TEST(PdfModule, FontProblemsComeBack) {
  const VorlanePdfModule& module = Module();
  ASSERT_EQ(module.version, VORLANE_PDF_MODULE_VERSION);
  FontProblem problem = FontProblem::kNone;
  EXPECT_EQ(ModuleFonts::Open(module, "No Such Family At All", false, &problem), nullptr);
  EXPECT_EQ(problem, FontProblem::kNotFound);
  problem = FontProblem::kNone;
  EXPECT_EQ(ModuleFonts::Open(module, "/nonexistent/font.ttf", true, &problem), nullptr);
  EXPECT_EQ(problem, FontProblem::kNotFound);
}

// What the program's callbacks throw (ExitProgram's end of the run, memory
// that runs out) comes out of the sink's calls, on this side of the door.
struct RunEnded {
  int status;
};

TEST(PdfModule, OutputErrorsAndThrownEndsComeBackAcross) {
  const VorlanePdfModule& module = Module();
  ASSERT_EQ(module.version, VORLANE_PDF_MODULE_VERSION);
  FontProblem problem;
  std::shared_ptr<ModuleFonts> fonts =
      ModuleFonts::Open(module, "DejaVu Sans Mono", false, &problem);
  if (!fonts) GTEST_SKIP() << "DejaVu Sans Mono is not installed (fonts-dejavu-core)";
  DocumentSetup d = Document();
  d.duplex = false;

  {  // An error number from the device: at a later write, then at every one.
    int calls = 0;
    std::string kept;
    ModuleSink sink(d, Printer(), fonts, MakeMemorySink(&kept), [&](std::string_view) {
      ++calls;
      return 28;
    });
    int first = 0;
    for (int page = 0; page < 40 && first == 0; ++page) first = sink.Write("a page\f");
    EXPECT_EQ(first, 28);
    EXPECT_EQ(sink.Write("more\f"), 28);
    EXPECT_EQ(sink.Close(), 28);
    EXPECT_EQ(calls, 1);
  }
  {  // The end of the run, thrown while a page goes out: once, then quiet.
    int calls = 0;
    std::string kept;
    ModuleSink sink(d, Printer(), fonts, MakeMemorySink(&kept), [&](std::string_view) -> int {
      ++calls;
      throw RunEnded{255};
    });
    int status = 0;
    try {
      for (int page = 0; page < 40; ++page) sink.Write("a page\f");
    } catch (const RunEnded& e) {
      status = e.status;
    }
    EXPECT_EQ(status, 255);
    EXPECT_EQ(calls, 1);
  }
  {  // Memory that runs out for the title, asked at the end.
    std::string kept;
    d.title = []() -> std::string { throw std::bad_alloc(); };
    ModuleSink sink(d, Printer(), fonts, MakeMemorySink(&kept));
    EXPECT_EQ(sink.Write("one page\f"), 0);
    EXPECT_THROW(sink.Close(), std::bad_alloc);
  }
}

}  // namespace
}  // namespace vorlane::pdf
