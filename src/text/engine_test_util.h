#pragma once
// Runs the page engine on its own over texts held in memory: settings set by
// hand, the geometry derived as validation derives it, every side that leaves
// the engine recorded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/byte_source.h"
#include "leaf/side_sink.h"
#include "options/settings.h"
#include "text/page_engine.h"

namespace vorlane::testing {

/// Keeps what the engine hands over: each side and each occupied cell.
class RecordingSideSink : public SideSink {
 public:
  struct Written {
    long leaf;
    int side;
    bool selected;
    std::string bytes;
  };
  struct Occupied {
    int side, row, column;
    std::string cell;
    bool operator==(const Occupied&) const = default;
  };
  std::vector<Written> sides;
  std::vector<Occupied> occupied;
  std::string out;  // the bytes of all sides, in order

  void Side(long leaf, int side, bool selected, std::string_view bytes) override;
  void OccupiedCell(int side, int row, int column, std::string_view cell) override;
};

class Engine {
 public:
  Engine();  // header format 0
  Settings settings;
  Geometry geometry;
  ControlBytes control;
  RecordingSideSink sink;
  ClockTime now{2024, 3, 15, 9, 5, 7};  // what the page headers show
  std::vector<PagePosition> positions;  // each position display, with Verbose
  PageEngine engine;
  // How Open hands the engine its files: as a pipe (read once) instead of a
  // file on disk, and converted by this decoder when set.
  bool readOnce = false;
  TextDecoder* decoder = nullptr;
  std::string& out = sink.out;

  /// Derives the geometry from settings, as corrected by the derivation,
  /// and sizes the side buffer; settings the derivation refuses throw.
  void Derive();
  /// Starts the engine on bytes as the file title names it.
  void Open(const PageTitle& title, const std::string& bytes);
  /// The same for a file path (DOS form) without stamp and date.
  void Open(const std::string& path, const std::string& bytes);
  /// The engine's line loop over the open file, then its end; false when
  /// LeafEnd was passed.
  bool PrintOpenFile();
  /// Derive, then each text as its own file, then the last leaf; returns out.
  std::string Print(const std::vector<std::string>& texts);
  /// Lines CurLine takes, one per ReadNextLine after the priming read.
  std::vector<std::string> ReadLines(const std::string& bytes);

 private:
  std::unique_ptr<MemorySource> file_;  // the open file
};

/// Side text as printed with CR LF line ends: "\r\n" shown as "\n".
std::string Lf(std::string bytes);

}  // namespace vorlane::testing
