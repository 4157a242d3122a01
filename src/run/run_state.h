#pragma once
// The one run state: every shared value of the driver, the options and the
// file phases, gathered by what it holds, and the page engine that the first
// pass drives.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/output_state.h"
#include "files/current_entry.h"
#include "host/directory_lock.h"
#include "host/file_system.h"
#include "host/host.h"
#include "host/temporary_files.h"
#include "leaf/side_sink.h"
#include "options/settings.h"
#include "run/limits.h"
#include "run/pending_row_console.h"
#include "text/page_engine.h"
#include "text/text_decoder.h"

namespace vorlane {

constexpr size_t kMaxOptionLineBytes = 32767;  // [bytes] of one line of options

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
  long FileCount = 0;             // text files opened
  std::string LastDirShown;       // directory last shown by the verbose file row
  int StatColumn = 0;             // [column] rightmost reached by the position display
  bool ShellServed = false;       // /SHELL was answered once this run
  std::string_view ShellMessage;  // why /SHELL ran no shell, until the options are complete
  int AbortSignal = 0;            // the signal the user abort served; 0 for none
  long Warnings = 0;              // rows that told of something left out: the run ends with 255
};

/// The verbose row's position fields as last shown: held back by the console
/// and drawn by the verbose display when due.
struct PositionFields : RowUpdate {
  long leaf = 0, page = 0;
  int side = 0, row = 0;
  int column = 0;      // [column] where the fields start; 0 until a file row is begun
  size_t width = 0;    // [columns] of their text
  int untilAsked = 0;  // [updates] before the console is asked whether to draw
  void Draw(Console& console) override;  // leaf/verbose_display.cc
};

/// The leaf files of isolate-leaves mode, as the first pass made them.
struct LeafFileLog {
  long LastLeaf = 0;               // the leaf of the last leaf file opened
  std::vector<bool> LeafHasFiles;  // [leaf] the first pass created its leaf files
  bool BackSideCreated = false;    // the end of the run made side 2 of LastLeaf
};

struct RunState {
  /// Wires the page engine to the run: its sides go to channel 3, its polls,
  /// position display and clock to the host and the console.
  explicit RunState(Host& h);
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  Host& host;
  PendingRowConsole con;  // the host's console, with the position fields held back
  ColorScheme colors;
  ScreenTables screens;
  Settings settings;
  OptionText options;
  Geometry geometry;
  ControlBytes control;
  OutputState output;
  CurrentEntry entry;
  ListFiles lists;
  TemporaryFiles temporaries;   // the list, capture and leaf files of this run
  DirectoryLock directoryLock;  // held from the first temporary file to the end
  ByteReader textFile;          // channel 2 while a text file is read
  // How the text is converted (/CP, /PC, /PDF); the run's character table
  // when it is, shared with the PDF output, which draws its bytes.
  TextCodes codes;
  std::shared_ptr<CharacterTable> characters;
  std::optional<TextDecoder> textDecoder;  // the text file's, while it is converted
  std::unique_ptr<ByteSource> readAhead;   // standard input with its first bytes read ahead
  LeafFileLog leafFiles;
  RunCounters run;
  PositionFields positionFields;
  std::unique_ptr<SideSink> sideSink;  // before the engine, which holds it
  PageEngine engine;
};

/// Thrown by ExitProgram: the single way the program ends. Caught by RunProgram.
struct ProgramEnd {
  int status;
  int signal = 0;  // the abort's signal: the process ends by it after the run
};

}  // namespace vorlane
