#include "host/console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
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

// Keeps the row being written in memory: cursor moves and overwrites edit it,
// and the row goes out without its trailing blanks at each line break.
class RowConsole : public Console {
 public:
  void SetColor(int, int) override {}
  void Write(std::string_view text) override {
    for (char c : text) {
      if (c == '\n') {
        NewLine();
      } else if (c == '\r') {
        column_ = 1;
      } else if (c == '\a') {
        bells_.push_back(static_cast<size_t>(column_ - 1));
      } else {
        size_t index = static_cast<size_t>(column_ - 1);
        if (index >= row_.size()) row_.resize(index + 1, ' ');
        row_[index] = c;
        ++column_;
      }
    }
  }
  void NewLine() override { EmitRow(true); }
  void MoveToColumn(int column) override { column_ = column < 1 ? 1 : column; }
  int Column() const override { return column_; }
  void Flush() override { FlushOut(); }
  void Finish() override {
    if (!row_.empty() || !bells_.empty()) EmitRow(false);
    FlushOut();
  }
  bool Monochrome() const override { return true; }

 protected:
  virtual void Out(std::string_view bytes) = 0;
  virtual void FlushOut() {}

 private:
  // Bells stay where they rang: before the character that was then under the
  // cursor, or behind the text when they rang past its end.
  void EmitRow(bool lineBreak) {
    size_t end = row_.size();
    while (end > 0 && row_[end - 1] == ' ') --end;
    std::string out;
    out.reserve(end + bells_.size() + 1);
    std::sort(bells_.begin(), bells_.end());
    size_t b = 0;
    for (size_t i = 0; i < end; ++i) {
      while (b < bells_.size() && bells_[b] <= i) {
        out += '\a';
        ++b;
      }
      out += row_[i];
    }
    for (; b < bells_.size(); ++b) out += '\a';
    if (lineBreak) out += '\n';
    Out(out);
    row_.clear();
    bells_.clear();
    column_ = 1;
  }

  std::string row_;            // displayed characters by column
  std::vector<size_t> bells_;  // row index the cursor stood on at each bell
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

// Palette index of the text console → ANSI colour number.
int AnsiColor(int c) {
  static const int map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return map[c & 7];
}

// Finished rows go out at once; a row updated in place (the position
// display changes with every text line) goes out at least every 20 ms, so the
// screen stays current without a write per update. Whoever may block next
// (device output, waits, prompts) flushes first.
class TerminalConsole : public Console {
 public:
  TerminalConsole(int fd, bool monochrome) : fd_(fd), monochrome_(monochrome) {}
  ~TerminalConsole() override { Flush(); }
  void Finish() override { Flush(); }
  void SetColor(int foreground, int background) override {
    if (monochrome_) return;
    // Light grey on black is the console's normal state: the terminal's own
    // default colours stand for it, so the shell is left as the user had it.
    if (foreground == 7 && background == 0) {
      buffer_ += "\x1b[0m";
      return;
    }
    std::string seq = "\x1b[0";
    int fg = foreground & 15;
    if (foreground & 16) seq += ";5";
    seq += ";" + std::to_string((fg >= 8 ? 90 : 30) + AnsiColor(fg));
    seq += ";" + std::to_string(40 + AnsiColor(background & 7));
    seq += "m";
    buffer_ += seq;
  }
  void Write(std::string_view text) override {
    for (char c : text) {
      if (c == '\n') {
        NewLine();
      } else if (c == '\r') {
        buffer_ += '\r';
        column_ = 1;
      } else if (c == '\a') {
        buffer_ += c;
      } else {
        buffer_ += c;
        ++column_;
      }
    }
    FlushSoon();
  }
  void NewLine() override {
    buffer_ += '\n';  // the terminal driver adds the carriage return
    column_ = 1;
    Flush();
  }
  void MoveToColumn(int column) override {
    if (column < 1) column = 1;
    buffer_ += '\r';
    if (column > 1) buffer_ += "\x1b[" + std::to_string(column - 1) + "C";
    column_ = column;
    FlushSoon();
  }
  int Column() const override { return column_; }
  void Flush() override {
    if (buffer_.empty()) return;
    WriteAll(fd_, buffer_);
    buffer_.clear();
    lastFlush_ = std::chrono::steady_clock::now();
  }
  bool Monochrome() const override { return monochrome_; }

 private:
  int fd_;
  bool monochrome_;
  void FlushSoon() {
    if (buffer_.size() > 4096 ||
        std::chrono::steady_clock::now() - lastFlush_ >= std::chrono::milliseconds(20))
      Flush();
  }

  std::string buffer_;
  int column_ = 1;
  std::chrono::steady_clock::time_point lastFlush_{};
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
