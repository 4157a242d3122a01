/*
 * Pins down the exact bytes that the plain and the terminal back end of the console put out. The
 * plain tests draw into a string; the terminal tests write to the slave side of a pseudo-terminal
 * of a chosen width and read the master side back. Order matters in both: the string is compared
 * once a row has ended or the console is gone, the terminal's bytes mostly after Finish, while
 * Column and RowIsBlank are asked in the middle of a row.
 */
#include "host/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace vorlane {
namespace {

TEST(PlainConsole, RowsKeepTheirFinalTextWithoutTrailingBlanks) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing; one
    // that captured would not convert.
    void (*draw)(Console&);
    const char* expected;
  };
  const Case cases[] = {
      {"line break ends a row",
       [](Console& c) {
         c.WriteLine("ab");
         c.WriteLine("cd");
       },
       "ab\ncd\n"},
      {"trailing blanks dropped", [](Console& c) { c.WriteLine("ab   "); }, "ab\n"},
      {"overwrite after column move",
       [](Console& c) {
         c.Write("hello world");
         c.MoveToColumn(1);
         c.Write("HE");
         c.NewLine();
       },
       "HEllo world\n"},
      {"erased then message",
       [](Console& c) {
         c.Write("progress");
         c.MoveToColumn(1);
         c.EraseToEnd(79);
         c.MoveToColumn(1);
         c.WriteLine("done");
       },
       "done\n"},
      {"erasing blanks as many columns as it says, the rest stays",
       [](Console& c) {
         c.Write(std::string(85, 'x'));
         c.MoveToColumn(1);
         // The row holds 85 characters and 80 are blanked, so the last 5 must survive.
         c.EraseToEnd(80);
         c.NewLine();
       },
       "                                                                                xxxxx\n"},
      {"move past the end pads with blanks",
       [](Console& c) {
         c.Write("a");
         c.MoveToColumn(5);
         c.Write("b");
       },
       "a   b"},
      {"bell stays where it rang",
       [](Console& c) {
         c.Write("*** x ***");
         c.Write("\a");
         c.NewLine();
       },
       "*** x ***\a\n"},
      {"rows never wrap", [](Console& c) { c.WriteLine(std::string(100, 'x')); },
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"},
      {"a prompt is shown as it stands before input, its reply ends the row",
       [](Console& c) {
         c.Write("Additional Parameters ");
         // The blank behind the prompt goes out here, so the line break that follows can no longer
         // trim it.
         c.ShowRow();
         c.NewLine();
         c.Write("next");
       },
       "Additional Parameters \nnext"},
      {"a shown row cannot be taken back: edits behind it are lost",
       [](Console& c) {
         c.Write("abc");
         c.ShowRow();
         c.MoveToColumn(1);
         // Columns 1 to 3 are already out as "abc", so X, Y and Z are lost; only W, in column 4,
         // is new.
         c.Write("XYZW");
         c.NewLine();
       },
       "abcW\n"},
      {"a row ended by the terminal's echo is not ended again",
       [](Console& c) {
         c.Write("Additional Parameters ");
         c.ShowRow();
         // No line break is written for this call, which is why "next" follows the prompt directly
         // in the expected text.
         c.RowEndedElsewhere();
         c.WriteLine("next");
       },
       "Additional Parameters next\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    {
      // The inner scope destroys the console before the comparison. Cases without a last line
      // break, such as "a   b", need that: their open row is expected in the string by then.
      auto console = MakeMemoryConsole(&out);
      c.draw(*console);
      console->SetColor(20, 0);  // colours never reach a plain stream
    }
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(PlainConsole, ControlCharactersFromOutsideShowAsStandIns) {
  // Literals such as "\x9b" "2J" are split because a hex escape takes in every hex digit that
  // follows, and the 2 would become part of it.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"/X\x1b]0;title\a\x1b[2J", "/X^[]0;title^G^[[2J"},  // a retitle and a clear screen
      {"/V\t", "/V^I"},
      {"a\nb\rc", "a^Jb^Mc"},
      {std::string_view("\0\x7f", 2).data(), "^@^?"},
      {"\x9b" "2J", "M-^[2J"},         // C1 CSI as a raw byte
      {"\xc2\x9b" "2J", "M-^[2J"},     // and in UTF-8
      {"caf\xc3\xa9 \xc5\x9b", "caf\xc3\xa9 \xc5\x9b"},  // UTF-8 letters stay, 0x9B inside one too
      {"caf\xe9 \xa0\xff", "caf\xe9 \xa0\xff"},          // Latin-1 letters stay
      {"plain text", "plain text"},
  };
  for (const auto& c : cases) {
    std::string out;
    auto console = MakeMemoryConsole(&out);
    std::string_view text = c.text;
    // The case that starts with a NUL looks empty when read as a C string, so its two bytes are
    // put back with an explicit length.
    if (text.empty()) text = std::string_view("\0\x7f", 2);
    console->Write(text);
    // The column follows what is shown, counted in bytes: "/V" and a tab show as four characters
    // and leave column 5, while the UTF-8 row has 6 letters but 8 bytes and leaves column 9.
    EXPECT_EQ(console->Column(), 1 + static_cast<int>(std::string_view(c.shown).size())) << c.shown;
    console->NewLine();
    EXPECT_EQ(out, std::string(c.shown) + "\n");
  }
}

TEST(PlainConsole, TracksTheCursorColumnAndWhetherTheRowShowsAnything) {
  std::string out;
  auto console = MakeMemoryConsole(&out);
  EXPECT_EQ(console->Column(), 1);
  EXPECT_TRUE(console->RowIsBlank());
  console->Write("   ");
  EXPECT_TRUE(console->RowIsBlank());
  console->Write("abc");
  EXPECT_EQ(console->Column(), 7);
  EXPECT_FALSE(console->RowIsBlank());
  console->MoveToColumn(1);
  console->EraseToEnd(79);
  // 79 blanks from column 1 leave the cursor in column 80, behind the last of them.
  EXPECT_EQ(console->Column(), 80);
  EXPECT_TRUE(console->RowIsBlank());
  // A bell shows nothing, yet the row counts as not blank from here on, since the bell is kept in
  // the row's text.
  console->Write("\a");
  EXPECT_FALSE(console->RowIsBlank());
  console->NewLine();
  EXPECT_EQ(console->Column(), 1);
  EXPECT_TRUE(console->RowIsBlank());
  EXPECT_FALSE(console->ShowNotice("X-Off "));  // nothing to erase later in a log
}

// A pseudo-terminal of a given size: the console writes to its slave side,
// the test reads what a terminal would get from the master side.
class Terminal {
 public:
  explicit Terminal(int columns) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    // An early return leaves slave_ at -1, which ok() reports; the tests assert ok() before they
    // rely on the terminal.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(slave_, &t);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // bytes as written, no CR added
    ::tcsetattr(slave_, TCSANOW, &t);
    Resize(columns);
  }
  ~Terminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return slave_ >= 0; }
  int fd() const { return slave_; }
  void Resize(int columns) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }
  std::string Read() {
    std::string got;
    char buf[4096];
    pollfd p{master_, POLLIN, 0};
    // Output counts as complete once 100 ms pass without a byte. Polling first also keeps the read
    // from blocking on an empty terminal. Each call returns only what came since the last one.
    while (::poll(&p, 1, 100) > 0) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int master_ = -1, slave_ = -1;
};

TEST(TerminalConsole, RowsAreCutToTheWindowAndErasedInsteadOfPadded) {
  Terminal term(20);
  ASSERT_TRUE(term.ok());
  // Declared after term, the console is destroyed first, while its descriptor is still open.
  auto console = MakeTerminalConsole(term.fd(), true);
  console->Write(std::string(30, 'x'));
  console->MoveToColumn(1);
  console->Write("ab");
  // The 77 leaves no mark in the expected bytes: a terminal gets one erase sequence, however many
  // blanks are asked for.
  console->EraseToEnd(77);
  console->MoveToColumn(25);  // past the edge: nothing is drawn there
  console->Write("hidden");
  // Column 5 is reached by a CR and a move of 4 to the right, whatever the hidden text did to the
  // tracked column.
  console->MoveToColumn(5);
  console->Write("c");
  console->NewLine();
  console->Finish();
  // The cursor's column is unknown at first: CR before the first text.
  EXPECT_EQ(term.Read(), "\r" + std::string(20, 'x') + "\rab\x1b[K\r\x1b[4Cc\n");
}

TEST(TerminalConsole, KnowsWhetherTheRowShowsAnything) {
  Terminal term(80);
  ASSERT_TRUE(term.ok());
  auto console = MakeTerminalConsole(term.fd(), true);
  EXPECT_TRUE(console->RowIsBlank());
  console->Write("No CTS!");
  EXPECT_FALSE(console->RowIsBlank());
  console->MoveToColumn(1);
  // What counts is what the row shows now, not whether something was ever written to it.
  console->Write("       ");  // blanked again
  EXPECT_TRUE(console->RowIsBlank());
  console->Write("text ");
  console->MoveToColumn(1);
  console->EraseToEnd(79);
  EXPECT_TRUE(console->RowIsBlank());
  console->Write(std::string(90, 'x'));  // past the window's edge
  EXPECT_FALSE(console->RowIsBlank());
  console->NewLine();
  EXPECT_TRUE(console->RowIsBlank());
}

TEST(TerminalConsole, AWindowThatChangesItsWidthIsAskedAgain) {
  Terminal term(30);
  ASSERT_TRUE(term.ok());
  auto console = MakeTerminalConsole(term.fd(), true);
  console->WriteLine(std::string(40, 'a'));
  // The new size alone is not enough. The pseudo-terminal is opened with O_NOCTTY and is not this
  // process's controlling terminal, so the test raises the signal itself.
  term.Resize(10);
  ::raise(SIGWINCH);
  console->WriteLine(std::string(40, 'b'));
  console->Finish();
  EXPECT_EQ(term.Read(), "\r" + std::string(30, 'a') + "\n" + std::string(10, 'b') + "\n");
}

TEST(TerminalConsole, ColoursLeaveNoTrace) {
  // Foreground 20 is 16 for blinking plus 4, and 4 comes out as 31 because PC and ANSI numbering
  // swap red and blue. Foreground 30 is 16 plus 14, a bright colour, hence 5 and 93. Each sequence
  // starts with 0, so nothing of the previous colour stays.
  struct Case {
    int foreground, background;
    const char* sequence;
  };
  // Background 0 and foreground 7 are the terminal's own: never named.
  const Case cases[] = {
      {2, 0, "\x1b[0;32m"},   {20, 0, "\x1b[0;5;31m"}, {30, 0, "\x1b[0;5;93m"},
      {15, 0, "\x1b[0;97m"},  {31, 0, "\x1b[0;5;97m"}, {7, 1, "\x1b[0;44m"},
      {23, 0, "\x1b[0;5m"},   {0, 7, "\x1b[0;30;47m"},
  };
  for (const Case& c : cases) {
    Terminal term(80);
    ASSERT_TRUE(term.ok());
    auto console = MakeTerminalConsole(term.fd(), false);
    console->SetColor(c.foreground, c.background);
    // The colour is already set, but the erase must come out ahead of its sequence: a colour is
    // sent only with text.
    console->EraseToEnd(79);  // no colour is drawn for an erased row
    console->MoveToColumn(1);
    console->WriteLine("text");
    console->SetColor(7, 0);
    console->Finish();  // the terminal's own colours at the end
    EXPECT_EQ(term.Read(), "\r\x1b[K" + std::string(c.sequence) + "text\n\x1b[0m") << c.sequence;
  }
  Terminal term(80);
  auto quiet = MakeTerminalConsole(term.fd(), false);
  quiet->SetColor(2, 0);
  quiet->EraseToEnd(79);
  quiet->MoveToColumn(1);
  quiet->SetColor(7, 0);
  quiet->Finish();
  EXPECT_EQ(term.Read(), "\r\x1b[K") << "a quiet run names no colour";
}

TEST(TerminalConsole, TheTerminalIsHandedOverInItsOwnColours) {
  Terminal term(80);
  ASSERT_TRUE(term.ok());
  auto console = MakeTerminalConsole(term.fd(), false);
  console->SetColor(2, 0);
  console->Write("row");
  console->YieldTerminal();  // the print (or a shell) comes next
  // After "row" the cursor belongs in column 4, so a CR and a move of 3 come first, then the
  // colour again, as the handover had reset it.
  console->Write("more");
  console->Finish();
  // Whoever wrote meanwhile may have moved the cursor: it is placed again.
  EXPECT_EQ(term.Read(), "\r\x1b[0;32mrow\x1b[0m\r\x1b[3C\x1b[0;32mmore\x1b[0m");
}

TEST(TerminalConsole, ANoticeHasARowOfItsOwnAndLeavesNoTrace) {
  Terminal term(80);
  ASSERT_TRUE(term.ok());
  auto console = MakeTerminalConsole(term.fd(), true);
  // Below a row that shows something; the cursor goes back where it stood.
  console->Write("A.TXT      3=Leaf");
  console->MoveToColumn(12);
  console->Flush();
  // Reads and drops the bytes drawn so far, so that the next comparison sees the notice alone.
  term.Read();
  EXPECT_TRUE(console->ShowNotice("X-Off "));
  EXPECT_EQ(term.Read(), "\nX-Off \x1b[K");
  // Erases the notice's row, goes up one row and returns to column 12 with a CR and a move of 11.
  console->EndNotice();
  EXPECT_EQ(term.Read(), "\r\x1b[K\x1b[A\r\x1b[11C");
  // On an empty row, in that row; other output first takes it away.
  console->NewLine();
  console->ShowNotice("X-Off ");
  // No EndNotice is called: the write itself removes the notice. The cursor does not go up this
  // time, because the notice used the empty current row instead of one below it.
  console->Write("x");
  console->Finish();
  EXPECT_EQ(term.Read(), "\n\rX-Off \x1b[K\r\x1b[Kx");
}

}  // namespace
}  // namespace vorlane
