#pragma once
// The one run state: every shared value of the run, gathered by what it holds.
#include <string>

#include "device/output_state.h"
#include "files/current_entry.h"
#include "host/host.h"
#include "leaf/page_position.h"
#include "options/settings.h"
#include "text/line_window.h"

namespace vorlane {

constexpr int kMaxLines = 210;     // rows of a side
constexpr int kMaxColumns = 400;   // columns of a side
constexpr int kRecordLength = 512; // [bytes] per text-file record

/// The four colours of the console scheme (palette 0..15, +16 blinks).
struct ColorScheme {
  int ColorNormal = 2, ColorBack = 0, ColorHigh = 30, ColorAlert = 20;
  bool monochrome = false;
};

/// The help and information screens: text and colour per row (rows 1..25).
struct ScreenTables {
  std::string text[3][26];
  int color[3][26] = {};
};

/// Counters of the first pass that belong to the driver.
struct RunCounters {
  long FileCount = 0;        // text files opened
  std::string LastDirShown;  // directory last shown by the verbose file row
  int StatColumn = 0;        // [column] rightmost reached by the position display
  int SkipLine = 0;
  bool ShellServed = false;  // /SHELL was answered once this run
  int AbortSignal = 0;       // the signal the user abort served; 0 for none
  long Warnings = 0;  // rows that told of something left out: the run ends with 255
};

struct RunState {
  explicit RunState(Host& h) : host(h), con(h.Screen()) {}
  Host& host;
  Console& con;
  ColorScheme colors;
  ScreenTables screens;
  Settings settings;
  OptionText options;
  Geometry geometry;
  ControlBytes control;
  OutputState output;
  CurrentEntry entry;
  ListFiles lists;
  LineWindow window;
  ReaderCounters counters;
  TextFileState text;
  LineLayout layout;
  PagePosition page;
  SideBuffer sides;
  RunCounters run;
};

/// Thrown by ExitProgram: the single way the program ends. Caught by RunProgram.
struct ProgramEnd {
  int status;
  int signal = 0;  // the abort's signal: the process ends by it after the run
};

}  // namespace vorlane
