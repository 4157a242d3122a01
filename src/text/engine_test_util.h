#pragma once
// Runs the page engine over texts held in memory: settings set by hand, the
// geometry derived as validation does, output collected in a string.
#include <string>
#include <vector>

#include "host/fake_host.h"
#include "run/run_state.h"

namespace vorlane::testing {

class Engine {
 public:
  Engine();
  ~Engine();
  FakeHost host;
  RunState s{host};
  std::string out;  // bytes written to the output channel

  /// Derives the geometry from s.settings and sizes the side buffer.
  void Derive();
  /// Writes a file into the scratch directory and returns its path.
  std::string WriteFile(const std::string& name, const std::string& bytes);
  /// Opens path as the current entry.
  void Open(const std::string& path);
  /// The driver's line loop over one open file; false when LeafEnd was passed.
  bool PrintOpenFile();
  /// Derive, then each text as its own file, then the last leaf; returns out.
  std::string Print(const std::vector<std::string>& texts);
  /// Lines CurLine takes, one per ReadNextLine after the priming read.
  std::vector<std::string> ReadLines(const std::string& bytes);

 private:
  std::string dir_;
  int files_ = 0;
};

/// Side text as printed with CR LF line ends: "\r\n" shown as "\n".
std::string Lf(std::string bytes);

}  // namespace vorlane::testing
