// Micro-benchmarks of the page engine's hot steps: cutting a file into lines,
// transforming lines, placing them on pages and composing sides. Each step
// runs on a few MB of seeded text held in memory, with the sides collected in
// memory, so disk and console stay out.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "text/code_page_detector.h"
#include "text/engine_test_util.h"
#include "text/page_engine.h"
#include "text/text_decoder.h"

namespace vorlane {
namespace {

constexpr size_t kTextBytes = 4 << 20;

enum Kind { kOrdinary, kTabs, kSingle };

std::string Word(std::mt19937& rng) {
  static const char kLetters[] = "etaoinshrdlcumwfgypbvkjxqz";
  std::string w(1 + rng() % 9, ' ');
  for (char& c : w) c = kLetters[rng() % 12 + (rng() % 4 == 0 ? rng() % 14 : 0)];
  return w;
}

// Ordinary text: 60-character lines in paragraphs. Tabs: tabs, blank runs and
// blank lines. Single: one line of words without a line feed.
std::string MakeText(Kind kind) {
  std::mt19937 rng(8);
  std::string text;
  text.reserve(kTextBytes + 512);
  while (text.size() < kTextBytes) {
    if (kind == kSingle) {
      text += Word(rng) + ' ';
    } else if (kind == kOrdinary) {
      std::string line;
      while (line.size() < 61) line += Word(rng) + ' ';
      line.resize(60);
      if (line.back() == ' ') line.back() = '.';
      text += line + '\n';
      if (rng() % 8 == 0) text += '\n';
    } else {
      std::string line;
      size_t target = 20 + rng() % 160;
      if (rng() % 10 == 0) target = 0;
      while (line.size() < target) {
        switch (rng() % 4) {
          case 0: line.append(1 + rng() % 4, '\t'); break;
          case 1: line.append(rng() % 10 == 0 ? 100 + rng() % 300 : 2 + rng() % 38, ' '); break;
          default: line += Word(rng) + ' ';
        }
      }
      text += line + '\n';
    }
  }
  return text;
}

const std::string& Text(Kind kind) {
  static const std::string texts[] = {MakeText(kOrdinary), MakeText(kTabs), MakeText(kSingle)};
  return texts[kind];
}

std::vector<std::string> Lines(Kind kind) {
  std::vector<std::string> lines;
  const std::string& t = Text(kind);
  size_t from = 0;
  while (from < t.size()) {
    size_t lf = t.find('\n', from);
    if (lf == std::string::npos) lf = t.size();
    lines.push_back(t.substr(from, lf - from));
    from = lf + 1;
  }
  return lines;
}

// The reader alone (with the tab and CR step it runs on every new line).
void BM_ReadLines(benchmark::State& state) {
  Kind kind = static_cast<Kind>(state.range(0));
  testing::Engine e;
  e.Derive();
  for (auto _ : state) {
    state.PauseTiming();
    e.Open("IN.TXT", Text(kind));
    state.ResumeTiming();
    e.engine.ReadNextLine();  // priming: the first line only enters the look-ahead
    e.engine.window().ReaderState = 0;
    while (e.engine.window().ReaderState < 1) e.engine.ReadNextLine();
    benchmark::DoNotOptimize(e.engine.window().CurLine.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(kind).size()));
}
BENCHMARK(BM_ReadLines)->Arg(kOrdinary)->Arg(kTabs)->Arg(kSingle)->Unit(benchmark::kMillisecond);

// TransformLine on lines already read, with the given options.
void BM_TransformLine(benchmark::State& state) {
  Kind kind = static_cast<Kind>(state.range(0));
  bool reduce = state.range(1);
  std::vector<std::string> lines = Lines(kind);
  testing::Engine e;
  e.settings.TwoBlankChars = e.settings.TwoBlankLines = reduce;
  e.Derive();
  LineWindow& w = e.engine.window();
  for (auto _ : state) {
    for (size_t i = 0; i < lines.size(); ++i) {
      w.CurLine = lines[i];
      w.NextLine = i + 1 < lines.size() ? lines[i + 1] : std::string("x");
      e.engine.window().SkipLine = 0;
      e.engine.TransformLine();
    }
    benchmark::DoNotOptimize(w.PrevLine.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(kind).size()));
}
BENCHMARK(BM_TransformLine)
    ->Args({kOrdinary, 0})
    ->Args({kTabs, 0})
    ->Args({kTabs, 1})
    ->Unit(benchmark::kMillisecond);

// Placing lines on pages and composing the sides: the cut, the side buffer and
// WriteSide, output to memory. Argument 1 is the number of pages across.
void BM_PlaceLines(benchmark::State& state) {
  Kind kind = static_cast<Kind>(state.range(0));
  std::vector<std::string> lines = Lines(kind);
  testing::Engine e;
  e.settings.WidthPages = static_cast<int>(state.range(1));
  e.settings.HdrFmt = 4;
  e.Derive();
  e.Open("P.TXT", "x\n");
  LineWindow& w = e.engine.window();
  w.NextLine.assign(1, 'x');  // a non-blank look-ahead
  for (auto _ : state) {
    for (const std::string& line : lines) {
      w.CurLine = line;
      e.engine.window().SkipLine = 0;
      e.engine.HandleFormFeeds();
      e.engine.PlaceLine();
    }
    benchmark::DoNotOptimize(e.out.size());
    e.out.clear();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(kind).size()));
}
BENCHMARK(BM_PlaceLines)
    ->Args({kOrdinary, 1})
    ->Args({kOrdinary, 2})
    ->Args({kSingle, 1})
    ->Unit(benchmark::kMillisecond);

// The whole engine on one file: read, transform, place, write to memory; two
// pages across, but one for the single line, whose every row starts a page of
// its own (the rest of the line never fits) and would be written as a side of
// full-depth separators.
void BM_Pipeline(benchmark::State& state) {
  Kind kind = static_cast<Kind>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    testing::Engine e;
    e.settings.WidthPages = kind == kSingle ? 1 : 2;
    e.settings.HdrFmt = 4;
    e.Derive();
    e.Open("IN.TXT", Text(kind));
    state.ResumeTiming();
    e.PrintOpenFile();
    e.engine.WriteLeaf();
    benchmark::DoNotOptimize(e.out.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(kind).size()));
}
BENCHMARK(BM_Pipeline)->Arg(kOrdinary)->Arg(kTabs)->Arg(kSingle)->Unit(benchmark::kMillisecond);

// The ordinary text with one accented letter in ten words, in UTF-8.
const std::string& AccentedText() {
  static const std::string text = [] {
    const std::string& ascii = Text(kOrdinary);
    std::string out;
    out.reserve(ascii.size() + ascii.size() / 40);
    long words = 0;
    bool inWord = false, due = false;
    for (char c : ascii) {
      const bool letter = c >= 'a' && c <= 'z';
      if (letter && !inWord && ++words % 10 == 0) due = true;
      inWord = letter;
      if (due && (c == 'e' || c == 'a' || c == 'o' || c == 'u')) {
        out += c == 'e' ? "\xC3\xA9" : c == 'a' ? "\xC3\xA0" : c == 'o' ? "\xC3\xB6" : "\xC3\xBC";
        due = false;
        continue;
      }
      out += c;
    }
    return out;
  }();
  return text;
}

// The decoder alone, in the reader's 128 KiB blocks: UTF-8 prose (argument
// 0) or the same text in ASCII (1), to the printer code page 850.
void BM_Decode(benchmark::State& state) {
  const std::string& text = state.range(0) == 0 ? AccentedText() : Text(kOrdinary);
  constexpr size_t kBlock = size_t{1} << 17;
  CharacterTable table(SystemCodePages(), 850);
  std::string out;
  out.reserve(kBlock + 64);
  for (auto _ : state) {
    TextDecoder d(kUtf8CodePage, table);
    for (size_t at = 0; at < text.size(); at += kBlock) {
      out.clear();
      d.Decode(std::string_view(text).substr(at, kBlock), out);
      benchmark::DoNotOptimize(out.data());
    }
    d.Finish(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The per-file detection pass of /CP alone over the UTF-8 prose.
void BM_Detect(benchmark::State& state) {
  const std::string& text = AccentedText();
  constexpr size_t kBlock = size_t{1} << 17;
  for (auto _ : state) {
    CodePageDetector d;
    for (size_t at = 0; at < text.size(); at += kBlock)
      d.Scan(std::string_view(text).substr(at, kBlock));
    benchmark::DoNotOptimize(d.Verdict());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Detect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();
