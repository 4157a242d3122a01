#include "host/console.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"

namespace vorlane {
namespace {

// Set once the abort finds standard output unable to take more (a pipe
// nobody reads): the run is ending, and waiting for that reader would keep
// it from ending.
bool gConsoleAbandoned = false;

// Writes everything, retrying short writes; console failures are not noticed.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty() && !gConsoleAbandoned) {
    size_t chunk = bytes.size();
    if (AbortSignalled()) {
      // Ending: only what goes out without waiting (a pipe that polls
      // writable takes one page at once).
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 0) != 1 || !(p.revents & POLLOUT)) {
        gConsoleAbandoned = true;
        return;
      }
      chunk = std::min<size_t>(chunk, 4096);
    }
    ssize_t n = ::write(fd, bytes.data(), chunk);
    if (n < 0) {
      if (errno == EINTR) {
        if (AbortSignalled()) gConsoleAbandoned = true;
        continue;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A stream someone left non-blocking: wait until the reader catches up.
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, -1) < 0) {
          if (errno != EINTR) return;
          if (AbortSignalled()) gConsoleAbandoned = true;
        }
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// ---- stand-ins for control characters -------------------------------------

bool IsC1(unsigned char c) { return c >= 0x80 && c < 0xA0; }

// Bytes that follow a UTF-8 lead byte; 0 for a byte that leads nothing.
size_t Utf8Followers(unsigned char c) {
  if (c >= 0xC2 && c < 0xE0) return 1;
  if (c >= 0xE0 && c < 0xF0) return 2;
  if (c >= 0xF0 && c < 0xF5) return 3;
  return 0;
}

// ^@..^_ for C0 and ^? for DEL, as a terminal echoes them; M-^@..M-^_ for a
// C1 control, raw or UTF-8 encoded (a terminal may act on either).
void AppendStandIn(std::string& out, unsigned char c) {
  if (c >= 0x80) {
    out += "M-";
    c = static_cast<unsigned char>(c - 0x80);
  }
  out += '^';
  out += c == 0x7F ? '?' : static_cast<char>(c + 64);
}

// Text as it may reach a screen: every control character a visible stand-in.
// Text without any comes back unchanged, without a copy.
std::string_view Visible(std::string_view text, std::string& scratch) {
  bool plain = true;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || IsC1(c)) {
      plain = false;
      break;
    }
  }
  if (plain) return text;
  scratch.clear();
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t follow = Utf8Followers(c);
    bool sequence = follow > 0 && i + follow < text.size();
    for (size_t k = 1; sequence && k <= follow; ++k) {
      unsigned char f = static_cast<unsigned char>(text[i + k]);
      sequence = f >= 0x80 && f < 0xC0;
    }
    if (sequence) {
      unsigned char next = static_cast<unsigned char>(text[i + 1]);
      if (c == 0xC2 && IsC1(next)) {
        AppendStandIn(scratch, next);  // U+0080..U+009F
      } else {
        scratch.append(text.substr(i, follow + 1));
      }
      i += follow + 1;
      continue;
    }
    if (c < 0x20 || c == 0x7F || IsC1(c)) {
      AppendStandIn(scratch, c);
    } else {
      scratch += static_cast<char>(c);
    }
    ++i;
  }
  return scratch;
}

// ---- the plain back end ---------------------------------------------------

// Keeps the row being written in memory: cursor moves and overwrites edit it,
// and the row goes out without its trailing blanks at each line break.
class RowConsole : public Console {
 public:
  void SetColor(int, int) override {}
  void NewLine() override { EmitRow(true); }
  void MoveToColumn(int column) override { column_ = column < 1 ? 1 : column; }
  void EraseToEnd(int blanks) override {
    if (blanks > 0) WriteText(std::string(static_cast<size_t>(blanks), ' '));
  }
  int Column() const override { return column_; }
  bool RowIsBlank() const override { return emitted_ == 0 && bells_.empty() && InkEnd() == 0; }
  void Flush() override { FlushOut(); }
  void ShowRow() override {
    // Up to the cursor, where the reply will appear, blanks included.
    size_t end = std::max(InkEnd(), static_cast<size_t>(column_ - 1));
    if (row_.size() < end) row_.resize(end, ' ');
    Out(Piece(end));
    emitted_ = std::max(emitted_, end);
    bells_.clear();
    FlushOut();
  }
  void RowEndedElsewhere() override { Reset(); }
  void YieldTerminal() override { FlushOut(); }
  bool ShowNotice(std::string_view) override { return false; }
  void EndNotice() override {}
  void Finish() override {
    if (!row_.empty() || !bells_.empty()) EmitRow(false);
    FlushOut();
  }
  bool Monochrome() const override { return true; }

 protected:
  virtual void Out(std::string_view bytes) = 0;
  virtual void FlushOut() {}

  void WriteText(std::string_view text) override {
    std::string scratch;
    text = Visible(text, scratch);
    size_t index = static_cast<size_t>(column_ - 1);
    if (row_.size() < index + text.size()) row_.resize(index + text.size(), ' ');
    row_.replace(index, text.size(), text);
    column_ += static_cast<int>(text.size());
  }
  // Bells stay where they rang: before the character that was then under the
  // cursor, or behind the text when they rang past its end.
  void Bell() override { bells_.push_back(static_cast<size_t>(column_ - 1)); }

 private:
  size_t InkEnd() const {
    size_t end = row_.size();
    while (end > 0 && row_[end - 1] == ' ') --end;
    return end;
  }

  // The row from what already went out (ShowRow) to end, with its bells.
  std::string Piece(size_t end) {
    std::string out;
    out.reserve(end + bells_.size() + 1);
    std::sort(bells_.begin(), bells_.end());
    size_t b = 0;
    for (size_t i = emitted_; i < end; ++i) {
      while (b < bells_.size() && bells_[b] <= i) {
        out += '\a';
        ++b;
      }
      out += row_[i];
    }
    for (; b < bells_.size(); ++b) out += '\a';
    return out;
  }

  void EmitRow(bool lineBreak) {
    std::string out = Piece(InkEnd());
    if (lineBreak) out += '\n';
    Out(out);
    Reset();
  }

  void Reset() {
    row_.clear();
    bells_.clear();
    emitted_ = 0;
    column_ = 1;
  }

  std::string row_;            // displayed characters by column
  std::vector<size_t> bells_;  // row index the cursor stood on at each bell
  size_t emitted_ = 0;         // [columns] of the row already out (ShowRow)
  int column_ = 1;
};

class FdPlainConsole : public RowConsole {
 public:
  explicit FdPlainConsole(int fd) : fd_(fd) {}
  ~FdPlainConsole() override { Finish(); }

 protected:
  void Out(std::string_view bytes) override { WriteAll(fd_, bytes); }

 private:
  int fd_;
};

class StringConsole : public RowConsole {
 public:
  explicit StringConsole(std::string* sink) : sink_(sink) {}
  ~StringConsole() override { Finish(); }

 protected:
  void Out(std::string_view bytes) override { sink_->append(bytes); }

 private:
  std::string* sink_;
};

// ---- the terminal back end ------------------------------------------------

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kEraseToEnd = "\x1b[K";
constexpr std::string_view kRowUp = "\x1b[A";
constexpr int kDefaultWidth = 80;  // [columns] when the window does not say
// Between two in-place updates of a row: about 20 a second, as fast as the
// eye follows a counter.
constexpr std::chrono::milliseconds kInPlaceInterval{50};

volatile sig_atomic_t gResizes = 0;  // SIGWINCH count

extern "C" void OnResize(int) { gResizes = gResizes + 1; }

// What Ctrl+Z needs, kept where a signal handler may read it: the terminal
// and the colour sequence last sent to it, in two buffers so that one is
// always whole while the other is rewritten.
volatile sig_atomic_t gStopFd = -1;
volatile sig_atomic_t gShownIndex = 0;
volatile sig_atomic_t gShownLength[2] = {0, 0};
char gShown[2][32];

void RawWrite(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void CatchStop();

// The shell takes over the terminal while the program is stopped: it gets the
// terminal's own colours, and ours come back when the program goes on.
extern "C" void OnStop(int) {
  int saved = errno;
  int fd = gStopFd;
  if (fd >= 0) RawWrite(fd, kReset.data(), kReset.size());
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stopped here until SIGCONT
  CatchStop();
  if (fd >= 0) {
    int i = gShownIndex;
    RawWrite(fd, gShown[i], static_cast<size_t>(gShownLength[i]));
  }
  errno = saved;
}

void CatchStop() {
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
}

// Once per process; a signal that was ignored at start stays ignored.
void ArmTerminalSignals(bool colours) {
  static bool resize = false, stop = false;
  struct sigaction old {};
  if (!resize) {
    resize = true;
    struct sigaction sa {};
    sa.sa_handler = OnResize;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, nullptr);
  }
  if (colours && !stop) {
    stop = true;
    if (sigaction(SIGTSTP, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) CatchStop();
  }
}

// Palette index of the text console → ANSI colour number.
int AnsiColor(int c) {
  static const int map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return map[c & 7];
}

// Light grey is the terminal's own foreground and black its own background:
// neither is named, so a light or a dark terminal keeps its look.
std::string ColourSequence(int foreground, int background) {
  int fg = foreground & 15;
  int bg = background & 7;
  if (fg == 7 && bg == 0 && !(foreground & 16)) return std::string(kReset);
  std::string seq = "\x1b[0";
  if (foreground & 16) seq += ";5";
  if (fg != 7) seq += ";" + std::to_string((fg >= 8 ? 90 : 30) + AnsiColor(fg));
  if (bg != 0) seq += ";" + std::to_string(40 + AnsiColor(bg));
  seq += "m";
  return seq;
}

int WindowWidth(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return kDefaultWidth;
}

// The program's rows on the 80-column model, drawn on a window of any width.
// The cursor is placed only where something is drawn (CR plus a column
// move), colours only before text, and a row is cut at the window's edge,
// so it never wraps. Finished rows go out at once; a row updated in place
// (the position display changes with every text line) goes out at least
// every 20 ms, so the screen stays current without a write per update.
// Whoever may block next (device output, waits, prompts) flushes first.
class TerminalConsole : public Console {
 public:
  TerminalConsole(int fd, bool monochrome)
      : fd_(fd), monochrome_(monochrome), width_(WindowWidth(fd)), resizes_(gResizes) {
    ArmTerminalSignals(!monochrome);
  }
  ~TerminalConsole() override { Finish(); }

  void SetColor(int foreground, int background) override {
    if (!monochrome_) wanted_ = ColourSequence(foreground, background);
  }
  void NewLine() override {
    EndOpenNotice();
    buffer_ += '\n';  // the terminal driver adds the carriage return
    column_ = shown_ = 1;
    inkEnd_ = 0;
    Flush();
  }
  void MoveToColumn(int column) override {
    column_ = column < 1 ? 1 : column;
    FlushSoon();
  }
  void EraseToEnd(int blanks) override {
    EndOpenNotice();
    Resized();
    if (column_ <= width_) {
      PlaceCursor();
      buffer_ += kEraseToEnd;
    }
    inkEnd_ = std::min(inkEnd_, column_ - 1);
    column_ += std::max(blanks, 0);
    FlushSoon();
  }
  int Column() const override { return column_; }
  bool RowIsBlank() const override { return inkEnd_ == 0; }
  void Flush() override {
    if (buffer_.empty()) return;
    WriteAll(fd_, buffer_);
    buffer_.clear();
    lastFlush_ = std::chrono::steady_clock::now();
  }
  void ShowRow() override {
    EndOpenNotice();
    if (column_ <= width_) PlaceCursor();  // where the reply will appear
    Flush();
  }
  void RowEndedElsewhere() override {
    EndOpenNotice();
    Flush();
    column_ = shown_ = 1;
    inkEnd_ = 0;
  }
  void YieldTerminal() override {
    EndOpenNotice();
    if (shownColour_ != kReset) {
      shownColour_ = kReset;
      Publish();
      buffer_ += kReset;
    }
    Flush();
    shown_ = 0;  // whatever comes next may move the cursor
  }
  bool ShowNotice(std::string_view text) override {
    EndOpenNotice();
    Resized();
    // Below a row that shows something, so that it stays readable.
    noticeBelow_ = inkEnd_ > 0;
    ApplyColour();
    buffer_ += noticeBelow_ ? '\n' : '\r';
    buffer_ += text.substr(0, static_cast<size_t>(width_));
    buffer_ += kEraseToEnd;
    notice_ = true;
    shown_ = 0;
    Flush();
    return true;
  }
  void EndNotice() override {
    EndOpenNotice();
    if (column_ <= width_) PlaceCursor();
    Flush();
  }
  void Finish() override { YieldTerminal(); }
  bool Monochrome() const override { return monochrome_; }
  bool InPlaceUpdateDue() override {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastInPlace_ < kInPlaceInterval) return false;
    lastInPlace_ = now;
    return true;
  }

 protected:
  void WriteText(std::string_view text) override {
    EndOpenNotice();
    std::string scratch;
    text = Visible(text, scratch);
    Resized();
    if (column_ <= width_) {
      std::string_view drawn = text.substr(0, static_cast<size_t>(width_ - column_ + 1));
      size_t ink = drawn.find_last_not_of(' ');
      int last = column_ + static_cast<int>(drawn.size()) - 1;
      bool covers = column_ <= inkEnd_ && inkEnd_ <= last;  // blanks may take the row's end away
      if (ink != std::string_view::npos) {
        PlaceCursor();
        ApplyColour();
        int end = column_ + static_cast<int>(ink);
        inkEnd_ = covers ? end : std::max(inkEnd_, end);
      } else if (!drawn.empty()) {
        PlaceCursor();
        if (covers) inkEnd_ = column_ - 1;
      }
      buffer_ += drawn;
      shown_ = column_ + static_cast<int>(drawn.size());
    }
    column_ += static_cast<int>(text.size());
    FlushSoon();
  }
  void Bell() override {
    buffer_ += '\a';
    FlushSoon();
  }

 private:
  void Resized() {
    if (resizes_ == gResizes) return;
    resizes_ = gResizes;
    width_ = WindowWidth(fd_);
  }
  // The cursor to column_ (never past the window's edge: callers check).
  void PlaceCursor() {
    if (shown_ == column_) return;
    buffer_ += '\r';
    if (column_ > 1) buffer_ += "\x1b[" + std::to_string(column_ - 1) + "C";
    shown_ = column_;
  }
  void ApplyColour() {
    if (monochrome_ || wanted_ == shownColour_) return;
    shownColour_ = wanted_;
    Publish();
    buffer_ += shownColour_;
  }
  void Publish() {
    int next = 1 - gShownIndex;
    size_t n = std::min(shownColour_.size(), sizeof gShown[0]);
    std::memcpy(gShown[next], shownColour_.data(), n);
    gShownLength[next] = static_cast<sig_atomic_t>(n);
    gShownIndex = next;
    gStopFd = fd_;
  }
  // Any other output first takes a notice away: back up to the row it was
  // below, the cursor where it stood.
  void EndOpenNotice() {
    if (!notice_) return;
    notice_ = false;
    buffer_ += '\r';
    buffer_ += kEraseToEnd;
    if (noticeBelow_) buffer_ += kRowUp;
    shown_ = 1;
  }
  void FlushSoon() {
    if (buffer_.size() > 4096 ||
        std::chrono::steady_clock::now() - lastFlush_ >= std::chrono::milliseconds(20))
      Flush();
  }

  int fd_;
  bool monochrome_;
  int width_;                  // [columns] of the window
  sig_atomic_t resizes_;       // SIGWINCH count when width_ was taken
  std::string buffer_;
  int column_ = 1;             // [column] where the program's cursor stands
  int shown_ = 0;              // [column] where the terminal's cursor stands; 0 unknown
  int inkEnd_ = 0;             // [column] of the last non-blank drawn on the row
  std::string wanted_ = std::string(kReset);       // the console's colour
  std::string shownColour_ = std::string(kReset);  // the colour the terminal is in
  bool notice_ = false, noticeBelow_ = false;
  std::chrono::steady_clock::time_point lastFlush_{};
  std::chrono::steady_clock::time_point lastInPlace_{};  // the last in-place update drawn
};

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole(int fd, bool monochrome) {
  return std::make_unique<TerminalConsole>(fd, monochrome);
}
std::unique_ptr<Console> MakePlainConsole(int fd) { return std::make_unique<FdPlainConsole>(fd); }
std::unique_ptr<Console> MakeMemoryConsole(std::string* sink) {
  return std::make_unique<StringConsole>(sink);
}

}  // namespace vorlane
