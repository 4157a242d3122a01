#include "run/text_codes.h"

#include <algorithm>

#include "host/code_pages.h"
#include "run/console.h"
#include "run/texts.h"
#include "text/code_page_detector.h"

namespace vorlane {
namespace {

// [bytes] of standard input that decide its code page: it cannot be read
// twice, and what is read ahead is held until the text reaches it.
constexpr int64_t kStandardInputJudgedBytes = int64_t{1} << 20;

bool Ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// A text of this system (a name, an option's text) in the run's table.
std::string InTable(RunState& s, const std::string& text) {
  if (Ascii(text)) return text;
  return ConvertHostText(text, s.codes.nameFallback, *s.characters);
}

}  // namespace

void PrepareTextCodes(RunState& s) {
  Settings& o = s.settings;
  s.codes = TextCodesFor(o, o.Pdf != 0);
  if (!s.codes.convert) return;
  s.characters = std::make_shared<CharacterTable>(SystemCodePages(), s.codes.printer);
  o.ChrHor = InTable(s, o.ChrHor);
  o.ChrVer = InTable(s, o.ChrVer);
}

int OpenTextCodes(RunState& s, ByteSource*& text) {
  s.textDecoder.reset();
  s.readAhead.reset();
  if (!s.characters) return 0;
  int page = s.codes.input;
  if (page == 0) {
    auto poll = [&s] { PollAbort(s); };
    DetectedCodePage d;
    if (s.entry.standardInput) {
      std::string prefix;
      d = DetectCodePage(*text, kStandardInputJudgedBytes, &prefix, poll);
      if (d.error) return d.error;
      s.readAhead = std::make_unique<PrefixedSource>(std::move(prefix), *text);
      text = s.readAhead.get();
    } else {
      d = DetectCodePage(s.textFile, 0, nullptr, poll);
      if (d.error) return d.error;
      if (int error = s.textFile.Rewind()) return error;
    }
    // Text that reads the same in every code page is taken as it is.
    if (d.asciiOnly) return 0;
    page = d.codePage;
  }
  s.textDecoder.emplace(page, *s.characters);
  return 0;
}

PageTitle TitleOfEntry(RunState& s) {
  const CurrentEntry& e = s.entry;
  PageTitle t{e.EntryPath, e.EntryBase, e.EntryExt, e.EntryStamp, e.EntryDate};
  if (s.characters) {
    t.EntryPath = InTable(s, t.EntryPath);
    t.EntryBase = InTable(s, t.EntryBase);
    t.EntryExt = InTable(s, t.EntryExt);
  }
  return t;
}

void WarnOfCharacterTable(RunState& s) {
  if (!s.characters || !s.characters->WarningDue()) return;
  if (!s.con.RowIsBlank()) s.con.NewLine();
  SetColor(s, s.colors.ColorAlert, s.colors.ColorBack);
  s.con.Write(CharacterTableWarning(s.characters->Substitutions()));
  s.con.Write("\a");
  SetColor(s, s.colors.ColorNormal, s.colors.ColorBack);
  s.con.NewLine();
}

}  // namespace vorlane
