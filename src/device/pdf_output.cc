#include "device/pdf_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "host/command_tail.h"
#include "host/file_system.h"
#include "host/paper_config.h"
#include "pdf/pdf_module.h"
#include "run/console.h"
#include "run/texts.h"
#include "version.h"

namespace vorlane {

/// What PreparePdf found, shared by every PDF channel of the run.
struct PdfOutputState {
  std::shared_ptr<pdf::ModuleFonts> fonts;
  pdf::DocumentSetup document;
  pdf::PrinterSetup printer;
  std::shared_ptr<CharacterTable> characters;  // what the text's bytes from 128 up stand for
  std::string title;   // the file names so far
  long titleMore = 0;  // [files] printed but left out of the title
};

namespace {

constexpr double kMarginPoints = 18;  // [points] a quarter inch: most printers reach it
constexpr size_t kTitleBytes = 200;   // [bytes] of names before the rest are counted

std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// SOURCE_DATE_EPOCH: seconds since 1970 as a decimal number, or nothing.
std::optional<long long> SourceDateEpoch(RunState& s) {
  const char* epoch = s.host.Getenv("SOURCE_DATE_EPOCH");
  if (!epoch || *epoch < '0' || *epoch > '9') return std::nullopt;
  char* end = nullptr;
  long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0') return std::nullopt;
  return seconds;
}

// SOURCE_DATE_EPOCH, when set, makes two runs give the same bytes.
std::string CreationDate(RunState& s) {
  if (std::optional<long long> seconds = SourceDateEpoch(s)) {
    std::time_t t = static_cast<std::time_t>(*seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc)) {
      return "D:" + Digits(utc.tm_year + 1900, 4) + Digits(utc.tm_mon + 1, 2) +
             Digits(utc.tm_mday, 2) + Digits(utc.tm_hour, 2) + Digits(utc.tm_min, 2) +
             Digits(utc.tm_sec, 2) + "Z";
    }
  }
  ClockTime now = s.host.Now();
  return "D:" + Digits(now.year, 4) + Digits(now.month, 2) + Digits(now.day, 2) +
         Digits(now.hour, 2) + Digits(now.minute, 2) + Digits(now.second, 2);
}

[[noreturn]] void FontFailed(RunState& s, const std::string& font, pdf::FontProblem problem) {
  s.con.Write(texts::kFontOpen);
  s.con.Write(font.empty() ? texts::kDefaultFontFamily : font);
  s.con.WriteLine(problem == pdf::FontProblem::kNotTrueType ? texts::kFontNotTrueTypeClose
                                                            : texts::kFontNotFoundClose);
  ExitProgram(s, 255);
}

[[noreturn]] void ModuleFailed(RunState& s, const std::string& why) {
  s.con.Write(texts::kPdfModuleOpen);
  s.con.Write(why);
  s.con.WriteLine(texts::kPdfModuleClose);
  ExitProgram(s, 255);
}

}  // namespace

void PreparePdf(RunState& s) {
  const Settings& o = s.settings;
  if (!o.Pdf) return;
  const Geometry& g = s.geometry;
  auto p = std::make_shared<PdfOutputState>();

  // The back end is a module of its own: runs without /PDF do not load it.
  std::string why;
  const VorlanePdfModule* module = pdf::LoadModule(s.host.Start().programPath, &why);
  if (!module) ModuleFailed(s, why);

  // A font file is a path (its "/" arrive as "\") or a name in this directory.
  const std::string font = WithBlanks(o.FontNameTyped);
  bool file = font.find('\\') != std::string::npos || (!font.empty() && PathExists(font));
  std::string where = file ? ResolveCase(HostPath(font)) : font;
  pdf::FontProblem problem;
  p->fonts = pdf::ModuleFonts::Open(*module, where, file, &problem);
  if (!p->fonts) FontFailed(s, font, problem);

  // /PA, else the system's paper (a name not known is passed over), else A4.
  std::optional<pdf::PaperSize> paper = pdf::FindPaper(o.PaperSize);
  for (const std::string& name : SystemPaperNames(s.host))
    if (!paper) paper = pdf::FindPaper(name);
  if (!paper) paper = pdf::FindPaper("a4");

  // The grid is the side as laid out: its columns and lines with the margins,
  // widened where the page floors made the side larger.
  const Geometry::Margins& m1 = g.SideMargins[1];
  const Geometry::Margins& m2 = g.SideMargins[2];
  int across = o.WidthPages;
  int sideCols = std::max(m1.left, m2.left) + across * g.PageCols +
                 (across - 1) * static_cast<int>(o.ChrVer.size());
  int sideRows = std::max(m1.top, m2.top) + std::max(g.SideRows, g.TextLines);

  pdf::DocumentSetup& d = p->document;
  d.paper = pdf::Oriented(*paper, o.Landscape);
  d.marginPoints = kMarginPoints;
  d.columns = std::max(g.TextCols + m1.left + m1.right, sideCols);
  d.rows = std::max(g.TextLines + m1.top + m1.bottom, sideRows);
  d.duplex = o.Duplex && o.SideSelect == 0;
  d.landscape = o.Landscape;
  d.creator = std::string(texts::kProgramName) + " " + VORLANE_VERSION;
  d.creationDate = CreationDate(s);
  // The page headers show the same moment as the document: the same bytes
  // on every run.
  if (std::optional<long long> seconds = SourceDateEpoch(s)) s.host.PinClock(*seconds);
  // The text is converted to the run's character table, whose bytes the
  // document draws as the characters they stand for.
  p->characters = s.characters;

  p->printer.rows = d.rows;
  p->printer.autoLineFeed = g.LineEnd == "\r";
  p->printer.autoCarriageReturn = g.LineEnd == "\n";

  // The control strings are raw printer bytes: none reach the document; in
  // duplex a mark tells the PDF printer where a side begins, as side 1 has no
  // form feed after it.
  ControlBytes& c = s.control;
  c.InitBytes.clear();
  c.ResetBytes.clear();
  c.Side1Bytes.clear();
  c.Side2Bytes.clear();
  if (o.Duplex) c.Side1Bytes = c.Side2Bytes = std::string(pdf::kSideMark);
  s.output.pdf = std::move(p);
}

std::unique_ptr<OutputSink> MakePdfChannel(RunState& s, std::unique_ptr<OutputSink> device,
                                           pdf::ByteOutput deliver) {
  // The channel keeps the state: the title is asked for when the document ends.
  std::shared_ptr<PdfOutputState> p = s.output.pdf;
  pdf::DocumentSetup d = p->document;
  d.characters = [table = p->characters](unsigned char code) { return table->CharAt(code); };
  d.title = [p] {
    std::string title = p->title;
    if (p->titleMore > 0)
      title += std::string(texts::kTitleMoreOpen) + std::to_string(p->titleMore) +
               std::string(texts::kTitleMoreClose);
    return title;
  };
  return std::make_unique<pdf::ModuleSink>(d, p->printer, p->fonts, std::move(device),
                                           std::move(deliver));
}

void NoteTitleFile(RunState& s) {
  if (!s.output.pdf) return;
  PdfOutputState& p = *s.output.pdf;
  std::string name = DisplayPath(s.entry.EntryPath);
  if (size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (p.titleMore > 0 || p.title.size() + name.size() > kTitleBytes) {
    ++p.titleMore;
    return;
  }
  if (!p.title.empty()) p.title += texts::kTitleSeparator;
  p.title += name;
}

}  // namespace vorlane
