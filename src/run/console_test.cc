#include "run/console.h"

#include <gtest/gtest.h>

#include <string>

#include "host/fake_host.h"

namespace vorlane {
namespace {

// Records every console call, so that counts of blanks and cursor moves show.
class RecordingConsole : public Console {
 public:
  std::string log;
  int column = 1;
  void SetColor(int fg, int bg) override { log += "[" + std::to_string(fg) + "/" + std::to_string(bg) + "]"; }
  void Write(std::string_view text) override {
    size_t blanks = 0;
    for (char c : text) {
      if (c == ' ') {
        ++blanks;
        continue;
      }
      if (blanks) log += "<" + std::to_string(blanks) + " blanks>";
      blanks = 0;
      log += c;
    }
    if (blanks) log += "<" + std::to_string(blanks) + " blanks>";
    column += static_cast<int>(text.size());
  }
  void NewLine() override {
    log += "[NL]";
    column = 1;
  }
  void MoveToColumn(int c) override {
    log += "[col" + std::to_string(c) + "]";
    column = c;
  }
  int Column() const override { return column; }
  void Flush() override {}
  void Finish() override { log += "[finish]"; }
  bool Monochrome() const override { return mono; }
  bool mono = false;
};

class RecordingHost : public FakeHost {
 public:
  RecordingConsole console;
  Console& Screen() override { return console; }
};

int StatusOf(RunState& s, void (*end)(RunState&)) {
  try {
    end(s);
  } catch (const ProgramEnd& e) {
    return e.status;
  }
  return -1;
}

TEST(ConsoleHelpers, ClearLineAndClearToEnd) {
  RecordingHost host;
  RunState s(host);
  host.console.Write("progress");
  ClearLine(s);
  EXPECT_EQ(host.console.log, "progress[col1]<79 blanks>[col1]");  // 79: the cursor never wraps

  const struct {
    int column;
    const char* log;
  } cases[] = {{1, "<79 blanks>"}, {14, "<66 blanks>"}, {79, "<1 blanks>"}, {80, ""}, {95, ""}};
  for (const auto& c : cases) {
    host.console.log.clear();
    host.console.column = c.column;
    ClearToEnd(s);
    EXPECT_EQ(host.console.log, c.log) << "column " << c.column;
  }
}

TEST(ConsoleHelpers, UserAbortClearsTheRowAndEndsWith255InGrey) {
  RecordingHost host;
  RunState s(host);
  host.console.Write("a.txt   3=Leaf");
  EXPECT_EQ(StatusOf(s, [](RunState& r) { UserAbort(r); }), 255);
  EXPECT_EQ(host.console.log, "a.txt<3 blanks>3=Leaf[col1]<79 blanks>[col1]User<1 blanks>Abort![7/0][finish]");
}

TEST(ConsoleHelpers, UserAbortOnThePlainConsoleLeavesOnlyTheMessageOnItsRow) {
  FakeHost host;
  RunState s(host);
  s.con.WriteLine("  Printing...");
  s.con.Write("A.TXT           1=Leaf 1=Side");
  host.abort = true;
  EXPECT_EQ(StatusOf(s, [](RunState& r) { PollAbort(r); }), 255);
  EXPECT_EQ(host.Screenshot(), "  Printing...\nUser Abort!");
}

TEST(ConsoleHelpers, SchemesAndTheColourAtExit) {
  const struct {
    bool monoDisplay, slashM;
    int normal, high, alert;
  } cases[] = {
      {false, false, 2, 30, 20},
      {true, false, 7, 15, 31},
      {false, true, 7, 15, 31},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    host.console.mono = c.monoDisplay;
    RunState s(host);
    ConsoleSetup(s);
    if (c.slashM) UseMonochrome(s);
    EXPECT_EQ(s.colors.ColorNormal, c.normal);
    EXPECT_EQ(s.colors.ColorHigh, c.high);
    EXPECT_EQ(s.colors.ColorAlert, c.alert);
    EXPECT_EQ(s.colors.ColorBack, 0);
    EXPECT_EQ(host.console.log, c.monoDisplay ? "[7/0]" : "[2/0]");
    host.console.log.clear();
    EXPECT_EQ(StatusOf(s, [](RunState& r) { ExitProgram(r, 0); }), 0);
    EXPECT_EQ(host.console.log, "[7/0][finish]");
  }
}

}  // namespace
}  // namespace vorlane
