/*
 * Drives a PageEngine from memory and records what it emits. Derive must come first when sides are
 * to be printed, as it fills geometry and sizes the side buffer; Open then supplies a file and
 * PrintOpenFile runs it. Print chains these steps for several texts, while ReadLines stops at the
 * line reader.
 */
#include "text/engine_test_util.h"

#include <stdexcept>

#include "options/geometry.h"

namespace vorlane::testing {

void RecordingSideSink::Side(long leaf, int side, bool selected, std::string_view bytes) {
  sides.push_back({leaf, side, selected, std::string(bytes)});
  out.append(bytes);
}

void RecordingSideSink::OccupiedCell(int side, int row, int column, std::string_view cell) {
  occupied.push_back({side, row, column, std::string(cell)});
}

// The hooks capture this, so an Engine must stay where it was built. The clock hook reads now at
// each call, so a test may change the time between prints.
Engine::Engine()
    : engine(
          settings, geometry, control, sink,
          EngineHooks{nullptr, nullptr, [this](const PagePosition& p) { positions.push_back(p); },
                      [this] { return now; }, SpoolMaker()}) {
  settings.HdrFmt = 0;
}

void Engine::Derive() {
  DerivedGeometry d = DeriveGeometry(settings);
  // Thrown before anything is assigned: settings and geometry keep their former values.
  if (d.fault != GeometryFault::kNone) throw std::invalid_argument("settings validation refuses");
  // WidthCols and DepthLines keep the values set (the engine reads TextCols
  // and TextLines), so that deriving again gives the same geometry.
  d.settings.WidthCols = settings.WidthCols;
  d.settings.DepthLines = settings.DepthLines;
  settings = d.settings;
  geometry = d.geometry;
  engine.AllocateSideBuffer();
}

void Engine::Open(const PageTitle& title, const std::string& bytes) {
  auto file = std::make_unique<MemorySource>(bytes);
  file->seekable = !readOnce;
  engine.OpenTextFile(*file, title, decoder);
  file_ = std::move(file);  // the engine has let go of the one before
}

// Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
// name. "C:\T\A.B.TXT" gives name "A.B" and extension "TXT"; "README" gives an empty extension.
void Engine::Open(const std::string& path, const std::string& bytes) {
  const std::string name = path.substr(path.find_last_of('\\') + 1);
  const size_t dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  Open(PageTitle{path, name.substr(0, dot), ext, "", ""}, bytes);
}

// A failed read throws before EndTextFile; passing LeafEnd still ends the file.
bool Engine::PrintOpenFile() {
  PageEngine::FileEnd end = engine.PrintTextFile();
  if (end == PageEngine::FileEnd::kReadFailed) throw std::runtime_error("read failed");
  engine.EndTextFile();
  return end != PageEngine::FileEnd::kPastLeafEnd;
}

std::string Engine::Print(const std::vector<std::string>& texts) {
  Derive();
  int n = 0;
  for (const std::string& text : texts) {
    if (engine.page().LeafNo > settings.LeafEnd) break;
    Open("F" + std::to_string(++n) + ".TXT", text);
    if (!PrintOpenFile()) break;
  }
  // Runs after an early break too. The sink is not cleared, so a second Print returns the earlier
  // output as well.
  engine.WriteLeaf();
  return out;
}

std::vector<std::string> Engine::ReadLines(const std::string& bytes) {
  Open("R.TXT", bytes);
  std::vector<std::string> lines;
  if (engine.ReadNextLine()) throw std::runtime_error("read failed");  // priming
  // The state is tested after the line is stored, so the last line is included and even empty
  // input gives one entry.
  do {
    if (engine.ReadNextLine()) throw std::runtime_error("read failed");
    lines.push_back(engine.window().CurLine.str());
  } while (engine.window().ReaderState < 1);
  return lines;
}

// Only a CR directly before LF goes: "a\r\r\nb" becomes "a\r\nb", and a CR at the very end stays.
std::string Lf(std::string bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

}  // namespace vorlane::testing
