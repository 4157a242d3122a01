// Properties of whole runs over generated texts and option sets. Each check
// is seeded (the seed of a failing case is printed) and bounded in time.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace vorlane::fuzz {
namespace {

using Args = std::vector<std::string>;

struct Budget {
  int cases = std::getenv("VORLANE_PROPERTY_CASES") ? std::atoi(std::getenv("VORLANE_PROPERTY_CASES")) : 150;
  std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool More(int done) const { return done < cases && std::chrono::steady_clock::now() < end; }
};

class Gen {
 public:
  explicit Gen(unsigned seed) : rnd_(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }

  // One line without LF or FF; its last byte is printable and not a blank,
  // so that where the line stands in a file does not change it.
  std::string Line() {
    static const std::string kWords[] = {"a", "to", "the", "page", "printer", "side-by-side",
                                         "abcdefghijklmnopqrstuvwxyzabcdefghij", "x1", "42"};
    std::string line;
    int shape = Int(0, 9);
    if (shape == 0) return "L" + std::to_string(Int(0, 999));
    if (shape == 1) line.assign(static_cast<size_t>(Int(1, 12)), ' ');
    int words = shape == 2 ? Int(20, 60) : Int(1, 12);
    for (int i = 0; i < words; ++i) {
      if (i) line.append(static_cast<size_t>(Chance(80) ? 1 : Int(2, 9)), Chance(10) ? '\t' : ' ');
      line += kWords[Int(0, 8)];
      if (Chance(5)) line += static_cast<char>(Int(1, 8) == 1 ? Int(128, 255) : Int(1, 31) == 10 ? 11 : Int(1, 31));
    }
    if (line.empty() || line.back() == ' ' || line.back() == '\t' ||
        static_cast<unsigned char>(line.back()) < 33 || static_cast<unsigned char>(line.back()) > 126)
      line += 'z';
    return line;
  }

  // Lines, blank runs included, each ended by LF or CR LF.
  std::string Piece() {
    std::string text;
    int lines = Chance(20) ? Int(60, 200) : Int(1, 40);
    for (int i = 0; i < lines; ++i) {
      // The last line is never blank: blank lines at the end of a file are dropped.
      text += Chance(15) && i + 1 < lines ? std::string() : Line();
      text += Chance(50) ? "\r\n" : "\n";
    }
    if (text.find_first_not_of("\r\n") == std::string::npos) text = "only\n";
    return text;
  }

  std::string Text() {
    std::string text = Piece();
    for (int n = Int(0, 3); n > 0; --n) text += std::string(static_cast<size_t>(Int(1, 2)), '\f') + Piece();
    return text;
  }

  // An option set; the flags say which families may appear.
  enum : unsigned { kGrid = 1, kHeaders = 2, kLineNums = 4, kJoin = 8, kLeafRange = 16,
                    kSides = 32, kAscii8 = 64, kIsolateFiles = 128, kBook = 256, kInit = 512,
                    kAll = 1023 };
  Args Options(unsigned allow) {
    Args a;
    int w = 1;
    if (allow & kGrid) {
      w = Int(1, 3);
      if (w > 1) a.push_back("/WP" + std::to_string(w));
      if (Chance(40)) a.push_back("/DP" + std::to_string(Int(1, 2)));
      if (Chance(30)) a.push_back(Chance(50) ? "/CV::" : "/CV");
      if (Chance(30)) a.push_back(Chance(50) ? "/CH=-" : "/CH");
    }
    if (Chance(50)) a.push_back("/WC" + std::to_string(Int(27 * w + 20, 200)));
    if (Chance(40)) a.push_back("/DL" + std::to_string(Int(45, 120)));
    if (Chance(30)) a.push_back("/ML" + std::to_string(Int(0, 9)));
    if (Chance(30)) a.push_back("/MR" + std::to_string(Int(0, 9)));
    if (Chance(20)) a.push_back("/MT" + std::to_string(Int(0, 4)));
    if (Chance(20)) a.push_back("/MB" + std::to_string(Int(0, 4)));
    if (Chance(20)) a.push_back("/NMX");
    a.push_back("/HF" + std::to_string((allow & kHeaders) ? Int(0, 4) : 0));
    if (Chance(30)) a.push_back("/TS" + std::to_string(Int(0, 9)));
    if ((allow & kAscii8) && Chance(20)) a.push_back("/8");
    for (const char* flag : {"/2C", "/2L", "/2F", "/B2U", "/RMO"})
      if (Chance(25)) a.push_back(flag);
    if ((allow & kJoin) && Chance(15)) a.push_back("/JP");
    if ((allow & kLineNums) && Chance(25)) a.push_back("/AL");
    if ((allow & kIsolateFiles) && Chance(15)) a.push_back("/IF");
    bool twoSides = false;
    if (Chance(35)) {
      a.insert(a.end(), {"/D", "/H11B26", "/H21B27"});
      twoSides = true;
    } else if ((allow & kSides) && Chance(20)) {
      a.push_back(Chance(50) ? "/S1" : "/S2");
      twoSides = true;
    }
    if ((allow & kBook) && twoSides && Chance(30)) a.push_back("/B");
    if ((allow & kInit) && Chance(25)) a.insert(a.end(), {"/HI1B40", "/HR1B45"});
    if ((allow & kLeafRange) && Chance(20)) a.push_back("/LB" + std::to_string(Int(1, 3)));
    if ((allow & kLeafRange) && Chance(20)) a.push_back("/LE" + std::to_string(Int(1, 6)));
    return a;
  }

 private:
  std::mt19937 rnd_;
};

std::string Describe(unsigned seed, const Args& args) {
  std::string d = "seed " + std::to_string(seed) + ":";
  for (const std::string& a : args) d += " " + a;
  return d;
}

bool Has(const Args& a, const std::string& opt) {
  for (const std::string& x : a)
    if (x == opt) return true;
  return false;
}

int ValueOf(const Args& a, const std::string& prefix, int fallback) {
  for (const std::string& x : a)
    if (x.size() > prefix.size() && x.compare(0, prefix.size(), prefix) == 0)
      fallback = std::atoi(x.c_str() + prefix.size());
  return fallback;
}

std::vector<std::string_view> Lines(const std::string& out);

// The bytes with every empty front side's trailing line end taken out.
std::string Without(std::string bytes, const std::string& frontThenBack) {
  std::string joined = frontThenBack.substr(0, 2) + frontThenBack.substr(4);
  for (size_t at; (at = bytes.find(frontThenBack)) != std::string::npos;)
    bytes.replace(at, frontThenBack.size(), joined);
  return bytes;
}

// Leaf-file printing appends a line end to every piece without a form feed,
// also to a duplex front side that holds only its control string (form feeds
// in a row, /HF0): there, and only there, the two modes differ by one CR LF.
TEST(LeafPrinting, EmptyDuplexFrontSideGetsALineEnd) {
  Args args = {"/HF0", "/D", "/H11B26", "/H21B27"};
  std::string text = "x\n\f\f\fb\n";
  RunResult direct = RunProgramOn(args, {{"IN.TXT", text}});
  args.push_back("/IL");
  RunResult leaves = RunProgramOn(args, {{"IN.TXT", text}});
  EXPECT_EQ(direct.output, "\r\x1b&x\r\n\x1b'\f\x1b&\x1b'b\r\n\f");
  EXPECT_EQ(leaves.output, "\r\x1b&x\r\n\x1b'\f\x1b&\r\n\x1b'b\r\n\f");
}

TEST(Property, DirectAndLeafFilesGiveTheSameBytes) {
  Budget budget;
  for (int n = 0; budget.More(n); ++n) {
    unsigned seed = 1000 + n;
    Gen g(seed);
    // Without ASCII-8: a carriage return kept in the text is a line end to
    // the leaf-file printing.
    Args args = g.Options(Gen::kAll & ~Gen::kAscii8);
    // Every third run with a form feed in the front side's control string:
    // the piece it begins ends at a CR all the same.
    if (n % 3 == 0)
      for (std::string& a : args)
        if (a == "/H11B26") a = "/H11B0C26";
    std::string text = g.Text();
    RunResult direct = RunProgramOn(args, {{"IN.TXT", text}});
    Args isolated = args;
    isolated.push_back("/IL");
    RunResult leaves = RunProgramOn(isolated, {{"IN.TXT", text}});
    SCOPED_TRACE(Describe(seed, args));
    ASSERT_EQ(direct.status, leaves.status) << leaves.screen;
    if (Has(args, "/HI1B40") && direct.status == 0) {
      // The run starts with CR and the init bytes, leaf printing with the
      // init bytes and CR; the sides after them are the same.
      ASSERT_EQ(direct.output.substr(0, 3), "\r\x1b@");
      ASSERT_EQ(leaves.output.substr(0, 3), "\x1b@\r");
      direct.output.erase(0, 3);
      leaves.output.erase(0, 3);
    }
    // An empty duplex front side is sent with a line end after its control
    // string when printed from its leaf file (EmptyDuplexFrontSideGetsALineEnd).
    if (direct.output != leaves.output && Without(direct.output, "\x1b&\r\n\x1b'") ==
                                              Without(leaves.output, "\x1b&\r\n\x1b'"))
      continue;
    ASSERT_EQ(direct.output, leaves.output);
    EXPECT_TRUE(direct.leftovers.empty()) << direct.leftovers.front();
    EXPECT_TRUE(leaves.leftovers.empty()) << leaves.leftovers.front();
  }
}

TEST(Property, FormFeedsSplitLikeSeparateFiles) {
  Budget budget;
  for (int n = 0; budget.More(n); ++n) {
    unsigned seed = 2000 + n;
    Gen g(seed);
    // Headers, line numbers, joined pages and isolated files all see file
    // boundaries; everything else must not.
    Args args = g.Options(Gen::kAll & ~(Gen::kHeaders | Gen::kLineNums | Gen::kJoin | Gen::kIsolateFiles));
    std::vector<TextFile> pieces;
    std::string whole;
    for (int k = 1, count = g.Int(2, 5); k <= count; ++k) {
      std::string piece = g.Piece();
      char name[16];
      std::snprintf(name, sizeof name, "P%02d.TXT", k);
      pieces.push_back({name, piece});
      whole += (k > 1 ? "\f" : "") + piece;
    }
    RunResult one = RunProgramOn(args, {{"WHOLE.TXT", whole}});
    RunResult split = RunProgramOn(args, pieces);
    SCOPED_TRACE(Describe(seed, args));
    ASSERT_EQ(one.status, split.status) << split.screen;
    ASSERT_EQ(one.output, split.output);
  }
}

// Removes the control strings (side, init and reset), form feeds and the
// run's first CR that stand at the start of an output line.
std::string_view PastControls(std::string_view line) {
  while (true) {
    if (!line.empty() && (line[0] == '\f' || line[0] == '\r')) {
      line.remove_prefix(1);
    } else if (line.size() >= 2 && line[0] == '\x1b' &&
               std::string_view("&'@E").find(line[1]) != std::string_view::npos) {
      line.remove_prefix(2);
    } else {
      return line;
    }
  }
}

std::vector<std::string_view> Lines(const std::string& out) {
  std::vector<std::string_view> lines;
  std::string_view rest(out);
  for (size_t at; (at = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(at + 2))
    lines.push_back(rest.substr(0, at));
  lines.push_back(rest);
  return lines;
}

TEST(Property, NoLineWiderThanTheComposedRow) {
  Budget budget;
  for (int n = 0; budget.More(n); ++n) {
    unsigned seed = 3000 + n;
    Gen g(seed);
    Args args = g.Options(Gen::kAll & ~Gen::kAscii8);
    RunResult r = RunProgramOn(args, {{"IN.TXT", g.Text()}});
    SCOPED_TRACE(Describe(seed, args));
    if (r.status != 0) continue;  // refused settings print nothing worth measuring
    auto margin = [&](const char* opt) {
      int v = ValueOf(args, opt, 0);
      return v >= 1 && v <= 99 ? v : 0;
    };
    int left = margin("/ML"), right = margin("/MR");
    int across = ValueOf(args, "/WP", 1);
    int gap = Has(args, "/CV::") ? 2 : 1;
    int pageCols = (ValueOf(args, "/WC", 80) - left - right - (across - 1) * gap) / across;
    if (pageCols < 27) pageCols = 27;
    size_t widest = static_cast<size_t>(std::max(left, right) + across * pageCols + (across - 1) * gap);
    for (std::string_view line : Lines(r.output)) {
      line = PastControls(line);
      size_t underline = 0;
      for (char c : line) underline += c == '\b' ? 2 : 0;
      ASSERT_LE(line.size() - underline, widest) << "line: " << line;
    }
  }
}

// The non-blank bytes a text keeps after the character filter, in order.
std::string KeptBytes(const std::string& text) {
  std::string kept;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c) & 0x7F;
    if (b > 32 && b != 127 && b != '_') kept += static_cast<char>(b);
  }
  return kept;
}

std::string PrintedBytes(const std::string& out) {
  std::string printed;
  for (std::string_view line : Lines(out)) {
    for (char c : PastControls(line))
      if (c != ' ' && c != '\b' && c != '_' && c != '\f') printed += c;
  }
  return printed;
}

TEST(Property, EveryKeptByteIsPrintedInOrder) {
  Budget budget;
  for (int n = 0; budget.More(n); ++n) {
    unsigned seed = 4000 + n;
    Gen g(seed);
    // One page per side and no headers, so the output is the text in order.
    Args args = g.Options(Gen::kJoin | Gen::kIsolateFiles);
    std::string text = g.Text();
    RunResult r = RunProgramOn(args, {{"IN.TXT", text}});
    SCOPED_TRACE(Describe(seed, args));
    ASSERT_EQ(r.status, 0) << r.screen;
    ASSERT_EQ(PrintedBytes(r.output), KeptBytes(text));
  }
}

TEST(Property, AbortAtAnyPollLeavesAPrefix) {
  Budget budget;
  for (int n = 0; budget.More(n); ++n) {
    unsigned seed = 5000 + n;
    Gen g(seed);
    Args args = g.Options(Gen::kAll);
    if (g.Chance(50)) args.push_back("/IL");
    std::string text = g.Text();
    RunResult full = RunProgramOn(args, {{"IN.TXT", text}});
    long poll = g.Int(1, 400);
    RunResult cut = RunProgramOn(args, {{"IN.TXT", text}}, poll);
    SCOPED_TRACE(Describe(seed, args) + " abort at poll " + std::to_string(poll));
    if (cut.status == full.status && cut.output == full.output) continue;  // ended before the poll
    ASSERT_EQ(cut.status, 255);
    ASSERT_GE(cut.screen.size(), 12u);
    EXPECT_EQ(cut.screen.substr(cut.screen.size() - 12), "User Abort!\n");
    EXPECT_EQ(full.output.compare(0, cut.output.size(), cut.output), 0) << "not a prefix";
  }
}

}  // namespace
}  // namespace vorlane::fuzz
