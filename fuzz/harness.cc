#include "harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "device/hex_string.h"
#include "device/out_file.h"
#include "files/list_entry.h"
#include "files/listing_line.h"
#include "files/name_pattern.h"
#include "host/fake_host.h"
#include "host/command_tail.h"
#include "options/option_sources.h"
#include "options/screens.h"
#include "options/validation.h"
#include "pdf/text_printer.h"
#include "run/console.h"
#include "run/main_sequence.h"
#include "text/text_decoder.h"

namespace vorlane::fuzz {
namespace {

constexpr time_t kFileTime = 1710493507;  // [seconds since 1970] of every input file

// Removes everything below dir without following symbolic links.
void EmptyDirectory(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      EmptyDirectory(path);
      ::rmdir(path.c_str());
    } else {
      ::unlink(path.c_str());
    }
  }
  ::closedir(d);
}

// Never destroyed: the exit handler that empties it runs after static destructors.
const std::string& ScratchRoot() {
  static const std::string& root = *new std::string([] {
    const char* chosen = std::getenv("VORLANE_SCRATCH");  // fuzz/run points it at build-fuzz/
    std::string base = chosen && *chosen ? chosen : "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) {
      const char* tmp = std::getenv("TMPDIR");
      base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string pattern = base + "/vorlane-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      EmptyDirectory(ScratchRoot());
      ::rmdir(ScratchRoot().c_str());
    });
    return pattern;
  }());
  return root;
}

// Enters the scratch directory for one run and leaves it empty behind.
class InScratch {
 public:
  InScratch() : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (back_ < 0 || ::chdir(ScratchRoot().c_str()) != 0) std::abort();
  }
  ~InScratch() {
    EmptyDirectory(ScratchRoot());
    if (::fchdir(back_) != 0) std::abort();
    ::close(back_);
  }
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;

 private:
  int back_;
};

// A fake host whose abort flag rises at a chosen poll.
class PollingHost : public FakeHost {
 public:
  explicit PollingHost(long abortAt) : abortAt_(abortAt) {}
  bool AbortRequested() override {
    ++polls_;
    return abortAt_ > 0 && polls_ >= abortAt_;
  }

 private:
  long abortAt_;
  long polls_ = 0;
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> SplitArgs(std::string_view data) {
  std::vector<std::string> args(1);
  for (char c : data) {
    if (c == '\0' || c == '\n') {
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  return args;
}

// Input files named by a path could reach endless devices (/dev/zero) or
// the whole machine; inside the scratch directory no name finds anything.
bool NamesHostPath(const std::string& tail) {
  std::string folded;
  for (char c : tail) folded += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  for (size_t at = folded.find("/IF"); at != std::string::npos; at = folded.find("/IF", at + 1)) {
    size_t end = folded.find_first_of(" /", at + 1);
    std::string name = folded.substr(at + 3, end == std::string::npos ? end : end - at - 3);
    if (name.find_first_of("\\:") != std::string::npos) return true;
  }
  return false;
}

void RunCaught(FakeHost& host, void (*step)(RunState&)) {
  RunState s(host);
  try {
    ConsoleSetup(s);
    step(s);
  } catch (const ProgramEnd& end) {
    if (end.status != 0 && end.status != 255) std::abort();  // the only two statuses
  }
  host.Screenshot();
}

std::string Hex(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string{digits[(v >> 4) & 15], digits[v & 15]};
}

}  // namespace

void OptionLine(std::string_view data) {
  // A leading byte 1 makes the first part an environment option text.
  std::string env;
  if (!data.empty() && data[0] == '\x01') {
    data.remove_prefix(1);
    size_t end = data.find_first_of(std::string_view("\0\n", 2));
    env = std::string(data.substr(0, end));
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
  }
  std::vector<std::string> args = SplitArgs(data);
  InScratch here;
  if (NamesHostPath(CommandTailFromArgs(args, NamePartSelects)) || NamesHostPath(" " + env)) return;
  FakeHost host;
  host.start.args = args;
  if (!env.empty()) host.start.environment = {"PATH=/bin", "VORLANE=" + env};
  RunCaught(host, [](RunState& s) {
    BuildScreens(s);
    CollectOptions(s);
    ValidateSettings(s);
  });
}

std::vector<std::string> OptionsFromBytes(std::string_view data, size_t* used) {
  std::vector<std::string> out;
  size_t i = 0;
  auto next = [&]() -> unsigned { return i < data.size() ? static_cast<unsigned char>(data[i++]) : 0; };
  unsigned count = next() % 8;
  for (unsigned k = 0; k < count; ++k) {
    unsigned pick = next() % 34, v = next();
    switch (pick) {
      case 0: out.push_back("/WP" + std::to_string(1 + v % 9)); break;
      case 1: out.push_back("/DP" + std::to_string(1 + v % 9)); break;
      case 2: out.push_back("/WC" + std::to_string(27 + 2 * v)); break;
      case 3: out.push_back("/DL" + std::to_string(10 + v)); break;
      case 4: out.push_back("/ML" + std::to_string(v % 20)); break;
      case 5: out.push_back("/MR" + std::to_string(v % 20)); break;
      case 6: out.push_back("/MT" + std::to_string(v % 10)); break;
      case 7: out.push_back("/MB" + std::to_string(v % 10)); break;
      case 8: out.push_back("/HF" + std::to_string(v % 5)); break;
      case 9: out.push_back("/TS" + std::to_string(v % 10)); break;
      case 10: out.push_back("/8"); break;
      case 11: out.push_back("/2C"); break;
      case 12: out.push_back("/2L"); break;
      case 13: out.push_back("/2F"); break;
      case 14: out.push_back("/JP"); break;
      case 15: out.push_back("/AL"); break;
      case 16: out.push_back("/B2U"); break;
      case 17:
        out.push_back("/D");
        out.push_back("/H1" + Hex(v));
        out.push_back("/H2" + Hex(v ^ 0x5A) + "0D");
        break;
      case 18: out.push_back("/B"); break;
      case 19: out.push_back("/RMO"); break;
      case 20: out.push_back("/RLO"); break;
      case 21: out.push_back("/IL"); break;
      case 22: out.push_back("/IF"); break;
      case 23: out.push_back("/NMX"); break;
      case 24: out.push_back("/NC"); break;
      case 25: out.push_back("/NL"); break;
      case 26: out.push_back("/S" + std::to_string(1 + v % 2)); break;
      case 27: out.push_back("/LB" + std::to_string(1 + v % 4)); break;
      case 28: out.push_back("/LE" + std::to_string(1 + v % 8)); break;
      case 29: out.push_back(v % 3 == 0 ? "/CH" : v % 3 == 1 ? "/CH=" : "/CH=-~"); break;
      case 30: out.push_back(v % 3 == 0 ? "/CV" : v % 3 == 1 ? "/CV::" : "/CV#"); break;
      case 31:
        out.push_back("/HI" + Hex(v) + "40");
        out.push_back("/HR1B" + Hex(v));
        break;
      case 32: out.push_back("/V"); break;
      default: out.push_back("/L"); break;
    }
  }
  *used = i;
  return out;
}

RunResult RunProgramOn(const std::vector<std::string>& args, const std::vector<TextFile>& files,
                       long abortAtPoll) {
  InScratch here;
  RunResult r;
  std::vector<std::string> all = args;
  all.push_back("/OFOUT.PRN");
  for (const TextFile& f : files) {
    std::ofstream(f.name, std::ios::binary) << f.bytes;
    // Headers show the file's time: the same for every run of one case,
    // also when two runs fall into different minutes.
    const timespec stamp[2] = {{kFileTime, 0}, {kFileTime, 0}};
    ::utimensat(AT_FDCWD, f.name.c_str(), stamp, 0);
    all.push_back(f.name);
  }
  PollingHost host(abortAtPoll);
  host.start.args = all;
  r.status = RunProgram(host);
  r.screen = host.Screenshot();
  r.output = ReadWhole("OUT.PRN");
  if (DIR* d = ::opendir(".")) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == ".." || name == "OUT.PRN") continue;
      bool input = false;
      for (const TextFile& f : files) input = input || f.name == name;
      if (!input) r.leftovers.push_back(name);
    }
    ::closedir(d);
  }
  return r;
}

// Besides crashes: the run ends with 0 or 255, no page row ever lands on an
// occupied cell, and the reader's sentinels never reach the paper.
void PageEngine(std::string_view data) {
  size_t used = 0;
  std::vector<std::string> args = OptionsFromBytes(data, &used);
  std::string text(data.substr(used));
  RunResult r = RunProgramOn(args, {{"IN.TXT", text}});
  if (r.status != 0 && r.status != 255) std::abort();
  if (r.screen.find(") is NOT empty! ***") != std::string::npos) std::abort();
  for (const char* sentinel : {"*** Next Line ***", "*** Do NOT Use!", "*** Previous Line ***"})
    if (r.output.find(sentinel) != std::string::npos && text.find(sentinel) == std::string::npos)
      std::abort();
}

// The entries below also check what must hold for every input, so that
// the fuzzer finds wrong results as well as crashes.
void ListEntry(std::string_view data) {
  FakeHost host;
  RunState s(host);
  s.settings.HdrFmt = data.empty() ? 4 : static_cast<unsigned char>(data[0]) % 5;
  std::string_view record = data.empty() ? data : data.substr(1);
  bool named = false;
  try {
    named = ParseListEntry(s, record);
  } catch (const ProgramEnd&) {
    std::abort();  // parsing a record never ends the run
  }
  if (!named) return;
  const CurrentEntry& e = s.entry;
  std::string name = e.EntryPath.substr(e.EntryDir.size());
  bool dotted = name.find('.') != std::string::npos;
  if (e.EntryPath.empty() || e.EntryPath.compare(0, e.EntryDir.size(), e.EntryDir) != 0 ||
      e.EntryPath != e.EntryDir + e.EntryBase + (dotted ? "." + e.EntryExt : ""))
    std::abort();
}

void ListingLine(std::string_view line) {
  vorlane::ListingLine l = ClassifyListingLine(line);
  bool entry = l.kind == ListingKind::kFile || l.kind == ListingKind::kSubdirectory;
  if (entry && line.size() < 39) std::abort();  // too short to be an entry
  if (l.kind != ListingKind::kFile) return;
  if (l.name.size() != 8 || l.ext.size() != 3) std::abort();
  // A file entry the listing could have written must come back from its
  // list-file record as the same path.
  auto plain = [](std::string_view field) {
    std::string_view t = field.substr(0, field.find_last_not_of(' ') + 1);
    return t.find_first_of(" %\\") == std::string_view::npos;
  };
  if (!plain(l.name) || !plain(l.ext) || l.longName.find('\\') != std::string::npos) return;
  auto trimmed = [](std::string_view f) {
    return std::string(f.substr(0, f.find_last_not_of(' ') + 1));
  };
  // The dot a record adds to a name without an extension is not part of it.
  std::string ext = trimmed(l.ext);
  std::string name = l.longName.empty() ? trimmed(l.name) + (ext.empty() ? "" : "." + ext)
                                        : l.longName;
  FakeHost host;
  RunState s(host);
  if (!ParseListEntry(s, ComposeRecord("\\D\\", l)) || s.entry.EntryPath != "\\D\\" + name) std::abort();
}

void HexString(std::string_view data) {
  FakeHost host;
  RunState s(host);
  std::string bytes;
  try {
    bytes = DecodeHexString(s, data);
  } catch (const ProgramEnd&) {
    std::abort();  // an odd digit count only writes a message
  }
  size_t digits = 0;
  for (char c : data) digits += std::isxdigit(static_cast<unsigned char>(c)) ? 1 : 0;
  if (bytes.size() != (digits % 2 ? 0 : digits / 2)) std::abort();
}

// The printer reads a stream the same whatever pieces it comes in; every
// form feed ejects a page; only printable codes are struck, on rows of the page.
void TextPrinter(std::string_view data) {
  if (data.size() < 2) return;
  pdf::PrinterSetup setup;
  const unsigned char mode = static_cast<unsigned char>(data[0]);
  setup.rows = 1 + mode % 64;
  setup.maxColumns = 1 + (mode >> 2) % 200;
  setup.autoLineFeed = mode & 0x40;
  setup.autoCarriageReturn = mode & 0x80;
  const size_t piece = 1 + static_cast<unsigned char>(data[1]) % 16;
  const std::string_view bytes = data.substr(2);
  auto print = [&](size_t step) {
    std::vector<std::string> pages;
    pdf::TextPrinter printer(setup, [&](const pdf::PrintedPage& page) {
      if (page.rows.size() != static_cast<size_t>(setup.rows)) std::abort();
      std::string picture;
      for (const pdf::PrintedRow& row : page.rows) {
        if (row.codes.size() != row.attributes.size()) std::abort();
        if (row.codes.size() > static_cast<size_t>(setup.maxColumns)) std::abort();
        for (char c : row.codes) {
          unsigned char b = static_cast<unsigned char>(c);
          if (b != 0 && (b < 32 || b == 127)) std::abort();
        }
        picture += row.codes + '|' + row.attributes + '\n';
      }
      pages.push_back(picture);
    });
    for (size_t i = 0; i < bytes.size(); i += step) printer.Feed(bytes.substr(i, step));
    printer.Finish();
    return pages;
  };
  std::vector<std::string> whole = print(bytes.size() + 1);
  if (print(piece) != whole) std::abort();
  size_t formFeeds = 0;
  for (char c : bytes) formFeeds += c == '\f';
  if (whole.size() < formFeeds) std::abort();
}

void TextDecode(std::string_view data) {
  static const int kInputs[] = {65001, 437, 850, 1252, 28591, 866, 20127};
  static const int kTables[] = {0, 437, 850, 1252, 28605, 20127};
  if (data.size() < 3) return;
  const int input = kInputs[static_cast<unsigned char>(data[0]) % std::size(kInputs)];
  const int printer = kTables[static_cast<unsigned char>(data[1]) % std::size(kTables)];
  const size_t block = 1 + static_cast<unsigned char>(data[2]) % 64;
  const std::string_view text = data.substr(3);
  // Whole and in blocks: the same bytes, whatever the cuts.
  std::string whole, cut;
  CharacterTable wholeTable(SystemCodePages(), printer), cutTable(SystemCodePages(), printer);
  TextDecoder a(input, wholeTable), b(input, cutTable);
  a.Decode(text, whole);
  a.Finish(whole);
  for (size_t at = 0; at < text.size(); at += block) b.Decode(text.substr(at, block), cut);
  b.Finish(cut);
  if (whole != cut) std::abort();
  // Line breaks, form feeds, returns and tabs keep their bytes and their count.
  for (char c : {'\n', '\f', '\r', '\t'}) {
    if (std::count(text.begin(), text.end(), c) != std::count(whole.begin(), whole.end(), c))
      std::abort();
  }
  // Every byte above 127 stands for a character of the table: one given out
  // so far in the run's own table (U+FFFD of the text is a character there
  // too), one of the printer's page otherwise.
  for (char c : whole) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 128) continue;
    if (wholeTable.RunTable() ? code >= 128 + wholeTable.CodesInUse()
                              : wholeTable.CharAt(code) == 0xFFFD)
      std::abort();
  }
}

void OutFileText(std::string_view data) {
  FakeHost host;
  RunState s(host);
  s.settings.OutFile = std::string(data);
  try {
    NormaliseOutFile(s);
  } catch (const ProgramEnd& end) {
    if (end.status != 255) std::abort();  // an invalid port form ends with 255
    return;
  }
  const std::string& out = s.settings.OutFile;
  static const std::string serialTail = ",BIN,RB512,TB512,CD5000,CS5000,DS5000,OP10000";
  bool unchanged = out == data;
  bool printer = out == std::string(data) + "BIN";
  bool serial = out.size() > serialTail.size() && out.compare(0, 3, "COM") == 0 &&
                out.compare(out.size() - serialTail.size(), serialTail.size(), serialTail) == 0;
  if (!unchanged && !printer && !serial) std::abort();
}

}  // namespace vorlane::fuzz
