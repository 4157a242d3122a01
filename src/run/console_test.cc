/*
 * Checks the console helpers of a run: clearing a row, ending by abort or exit, choosing colours
 * and following the output device. A recording console logs colour changes, cursor moves and
 * erasures as bracketed text, while the plain console of FakeHost gives the resulting screen.
 * Helpers that end the run throw ProgramEnd, which EndOf turns into a value to compare. Cases that
 * run to an exit each get a fresh host and run state.
 */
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
  // Turned false by the first character other than a space; a new line or an erase from column 1
  // makes it true again.
  bool blank = true;
  void SetColor(int fg, int bg) override { log += "[" + std::to_string(fg) + "/" + std::to_string(bg) + "]"; }
  void NewLine() override {
    log += "[NL]";
    column = 1;
    blank = true;
  }
  void MoveToColumn(int c) override {
    log += "[col" + std::to_string(c) + "]";
    column = c;
  }
  void EraseToEnd(int blanks) override {
    log += "<erase " + std::to_string(blanks) + ">";
    // The cursor advances over the blanks, so a caller has to move it back itself; the row counts
    // as blank again only when the erase began at column 1.
    column += blanks;
    if (column - blanks == 1) blank = true;
  }
  int Column() const override { return column; }
  bool RowIsBlank() const override { return blank; }
  void Flush() override {}
  void ShowRow() override {}
  void RowEndedElsewhere() override {}
  void YieldTerminal() override {}
  bool ShowNotice(std::string_view) override { return false; }
  void EndNotice() override {}
  void Finish() override { log += "[finish]"; }
  bool Monochrome() const override { return mono; }
  bool mono = false;

 protected:
  void WriteText(std::string_view text) override {
    log += text;
    column += static_cast<int>(text.size());
    if (text.find_first_not_of(' ') != std::string_view::npos) blank = false;
  }
  void Bell() override { log += "[bell]"; }
};

class RecordingHost : public FakeHost {
 public:
  RecordingConsole console;
  // RunState takes its console from here, so the helpers write into the same log and column that a
  // test reads or sets directly.
  Console& Screen() override { return console; }
};

// Runs end and returns the ProgramEnd it throws. If end returns normally the status is -1,
// distinct from the 0 and 255 expected here.
ProgramEnd EndOf(RunState& s, void (*end)(RunState&)) {
  try {
    end(s);
  } catch (const ProgramEnd& e) {
    return e;
  }
  return ProgramEnd{-1};
}

TEST(ConsoleHelpers, ClearLineAndClearToEnd) {
  RecordingHost host;
  RunState s(host);
  host.console.Write("progress");
  ClearLine(s);
  EXPECT_EQ(host.console.log, "progress[col1]<erase 79>[col1]");  // 79: the cursor never wraps

  const struct {
    int column;
    const char* log;
  } cases[] = {{1, "<erase 79>"}, {14, "<erase 66>"}, {79, "<erase 1>"}, {80, "<erase 0>"}, {95, "<erase 0>"}};
  for (const auto& c : cases) {
    host.console.log.clear();
    host.console.column = c.column;
    ClearToEnd(s);
    EXPECT_EQ(host.console.log, c.log) << "column " << c.column;
  }
}

TEST(ConsoleHelpers, UserAbortKeepsTheRowAndEndsBySignalWithALineBreak) {
  RecordingHost host;
  RunState s(host);
  // Fourteen characters leave the cursor at column 15 of a row with text, hence the [NL] before
  // the message.
  host.console.Write("a.txt   3=Leaf");
  host.abort = true;
  host.abortSignal = 15;
  ProgramEnd end = EndOf(s, [](RunState& r) { PollAbort(r); });
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(end.signal, 15);
  EXPECT_EQ(host.console.log, "a.txt   3=Leaf[NL]User Abort![NL][7/0][finish]");
}

TEST(ConsoleHelpers, AbortRowsOnThePlainConsole) {
  const struct {
    const char* name;
    void (*before)(Console&);
    const char* screen;
  } cases[] = {
      {"a progress row stays above the message",
       [](Console& c) {
         c.WriteLine("  Printing...");
         c.Write("A.TXT           1=Leaf 1=Side");
         // The cursor goes back into the row but the text remains, so the message must still start
         // a new row.
         c.MoveToColumn(17);
       },
       "  Printing...\nA.TXT           1=Leaf 1=Side\nUser Abort!\n"},
      {"a cleared row is the message's own",
       [](Console& c) {
         c.Write("progress");
         c.MoveToColumn(1);
         c.EraseToEnd(79);
         c.MoveToColumn(1);
       },
       "User Abort!\n"},
      {"a fresh row is the message's own", [](Console& c) { c.WriteLine("  Printing..."); },
       "  Printing...\nUser Abort!\n"},
  };
  for (const auto& c : cases) {
    FakeHost host;
    RunState s(host);
    c.before(s.con);
    host.abort = true;
    ProgramEnd end = EndOf(s, [](RunState& r) { PollAbort(r); });
    EXPECT_EQ(end.status, 255) << c.name;
    EXPECT_EQ(end.signal, SIGINT) << c.name;
    EXPECT_EQ(host.Screenshot(), c.screen) << c.name;
  }
}

TEST(ConsoleHelpers, TheLastRowOfARunEndsWithALineBreak) {
  const struct {
    const char* name;
    void (*before)(Console&);
    const char* screen;
  } cases[] = {
      {"an error report", [](Console& c) { c.Write(" 53=ErrNbr 0=ErrLin"); }, " 53=ErrNbr 0=ErrLin\n"},
      {"a message with its bell",
       [](Console& c) {
         c.Write("*** File-<X> NOT Found! ***");
         c.Write("\a");
       },
       "*** File-<X> NOT Found! ***\a\n"},
      {"a finished row gets no second one", [](Console& c) { c.WriteLine("done"); }, "done\n"},
      {"a quiet run writes nothing",
       [](Console& c) {
         // Blanks and cursor moves alone leave the row blank, so the exit adds no line break.
         c.EraseToEnd(79);
         c.MoveToColumn(1);
       },
       ""},
  };
  for (const auto& c : cases) {
    FakeHost host;
    RunState s(host);
    c.before(s.con);
    ProgramEnd end = EndOf(s, [](RunState& r) { ExitProgram(r, 0); });
    EXPECT_EQ(end.signal, 0) << c.name;
    EXPECT_EQ(host.Screenshot(), c.screen) << c.name;
  }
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
    // With slashM the setup has already sent 2/0, and UseMonochrome changes the scheme without
    // writing: 7/0 is first logged at the exit.
    EXPECT_EQ(host.console.log, c.monoDisplay ? "[7/0]" : "[2/0]");
    host.console.log.clear();
    EXPECT_EQ(EndOf(s, [](RunState& r) { ExitProgram(r, 0); }).status, 0);
    EXPECT_EQ(host.console.log, "[7/0][finish]");
  }
}

// CON matches with or without its colon, while CONSOLE.TXT, which merely begins with it, does not
// count as the console.
TEST(ConsoleHelpers, TheConsoleLeavesStandardOutputToTheConsoleDevice) {
  const struct {
    const char* outFile;
    bool onStandardError;
  } cases[] = {{"CON", true}, {"CON:", true}, {"LPT1:", false}, {"CONSOLE.TXT", false}, {"NUL", false}};
  for (const auto& c : cases) {
    FakeHost host;
    RunState s(host);
    s.settings.OutFile = c.outFile;
    // Starting from the opposite of the expected value shows that FollowOutputDevice sets the flag
    // in both directions.
    host.consoleOnStandardError = !c.onStandardError;
    FollowOutputDevice(s);
    EXPECT_EQ(host.consoleOnStandardError, c.onStandardError) << c.outFile;
  }
}

}  // namespace
}  // namespace vorlane
