#include "host/code_pages.h"

#include <iconv.h>
#include <locale.h>
#include <wchar.h>

#include <map>
#include <optional>

namespace vorlane {
namespace {

struct PageName {
  int number;
  const char* iconvName;
};

// The DOS, Windows and ISO numbers and glibc's names for them. Pages whose
// converter composes accents across bytes (1255, 1258) and IBM864, whose
// byte 37 is not '%', are not offered: a byte must stay one column.
constexpr PageName kPageNames[] = {
    {437, "IBM437"},        {737, "CP737"},        {775, "IBM775"},       {850, "IBM850"},
    {852, "IBM852"},        {855, "IBM855"},       {857, "IBM857"},       {858, "IBM858"},
    {860, "IBM860"},        {861, "IBM861"},       {862, "IBM862"},       {863, "IBM863"},
    {865, "IBM865"},        {866, "IBM866"},       {869, "IBM869"},       {874, "CP874"},
    {1250, "CP1250"},       {1251, "CP1251"},      {1252, "CP1252"},      {1253, "CP1253"},
    {1254, "CP1254"},       {1256, "CP1256"},      {1257, "CP1257"},      {20127, "ANSI_X3.4-1968"},
    {20866, "KOI8-R"},      {21866, "KOI8-U"},     {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {65001, "UTF-8"},
};

const char* IconvName(int number) {
  for (const PageName& p : kPageNames)
    if (p.number == number) return p.iconvName;
  return nullptr;
}

const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

// Characters travel to and from iconv as UTF-32 in little-endian order,
// whatever the machine's own order.
void PutUtf32(char32_t c, char out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
}

char32_t GetUtf32(const char in[4]) {
  char32_t c = 0;
  for (int i = 3; i >= 0; --i) c = (c << 8) | static_cast<unsigned char>(in[i]);
  return c;
}

bool IsAscii(const std::string& s) {
  for (char ch : s)
    if (static_cast<unsigned char>(ch) > 127) return false;
  return true;
}

struct Converted {
  bool ok = false;
  std::string bytes;
  size_t irreversible = 0;  // non-reversible steps iconv took
  bool heldBack = false;    // some output came only when the converter was flushed
};

// Runs one conversion from a reset state and flushes the converter.
Converted Convert(iconv_t cd, const char* in, size_t inLength) {
  Converted c;
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[256];
  char* ip = const_cast<char*>(in);
  char* op = buffer;
  size_t il = inLength, ol = sizeof buffer;
  size_t r = ::iconv(cd, &ip, &il, &op, &ol);
  if (r == static_cast<size_t>(-1) || il != 0) return c;
  char* const beforeFlush = op;
  if (::iconv(cd, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return c;
  c.ok = true;
  c.bytes.assign(buffer, static_cast<size_t>(op - buffer));
  c.irreversible = r;
  c.heldBack = op != beforeFlush;
  return c;
}

// Makes loc the calling thread's locale for one scope.
class LocaleScope {
 public:
  explicit LocaleScope(locale_t loc) : old_(loc ? ::uselocale(loc) : nullptr) {}
  ~LocaleScope() {
    if (old_) ::uselocale(old_);
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  locale_t old_;
};

class IconvCodePages : public CodePages {
 public:
  IconvCodePages() {
    // glibc takes transliterations from the LC_CTYPE in force when it
    // converts. C.UTF-8 (always present on Debian) drops accents (é to e);
    // the C locale's built-in table spells out Cyrillic and Greek (Ж to ZH),
    // which C.UTF-8 leaves as '?'. Both are tried, in this order.
    utf8_ = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!utf8_) utf8_ = ::newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
    c_ = ::newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }
  ~IconvCodePages() override {
    for (auto& [number, page] : pages_) {
      if (!page) continue;
      for (iconv_t cd : {page->exact, page->translitUtf8, page->translitC})
        if (cd != kClosed) ::iconv_close(cd);
    }
    if (utf8_) ::freelocale(utf8_);
    if (c_) ::freelocale(c_);
  }

  bool Has(int codePage) override { return Page(codePage) != nullptr; }

  std::array<char32_t, 128> UpperHalf(int codePage) override {
    std::array<char32_t, 128> upper;
    upper.fill(kNoCharacter);
    if (const PageState* p = Page(codePage)) upper = p->upper;
    return upper;
  }

  Encoded Encode(char32_t c, int codePage) override {
    Encoded e;
    PageState* p = Page(codePage);
    if (!p || codePage == kUtf8CodePage) return e;
    char in[4];
    PutUtf32(c, in);
    if (Open(&p->exact, p->name, false)) {
      Converted own = Convert(p->exact, in, 4);
      if (own.ok && !own.bytes.empty()) {
        e.exact = own.irreversible == 0 && own.bytes.size() == 1;
        e.bytes = std::move(own.bytes);
        return e;
      }
    }
    // Transliterated: "" and a lone '?' mean the locale has nothing for c.
    std::string spelled[2];
    int i = 0;
    for (auto [cd, loc] : {std::pair{&p->translitUtf8, utf8_}, std::pair{&p->translitC, c_}}) {
      std::string& s = spelled[i++];
      if (!loc) continue;
      LocaleScope scope(loc);
      if (!Open(cd, p->name, true)) continue;
      Converted t = Convert(*cd, in, 4);
      if (t.ok && t.bytes != "?") s = std::move(t.bytes);
    }
    // C.UTF-8 spells the Greek mu as the micro sign's 'u' ("Kaliuera"):
    // where both give plain ASCII and disagree, the C locale's letters win.
    const bool bothAscii =
        !spelled[0].empty() && !spelled[1].empty() && IsAscii(spelled[0]) && IsAscii(spelled[1]);
    e.bytes = std::move(spelled[bothAscii || spelled[0].empty() ? 1 : 0]);
    return e;
  }

  bool IsWide(char32_t c) override {
    if (!utf8_ || c > 0x10FFFF) return false;
    LocaleScope scope(utf8_);
    return ::wcwidth(static_cast<wchar_t>(c)) == 2;
  }

 private:
  struct PageState {
    std::string name;
    std::array<char32_t, 128> upper{};
    iconv_t exact = kClosed, translitUtf8 = kClosed, translitC = kClosed;  // UTF-32 to the page
  };

  // A transliterating converter is opened in the locale it will run in.
  static bool Open(iconv_t* cd, const std::string& name, bool translit) {
    if (*cd != kClosed) return true;
    *cd = ::iconv_open((name + (translit ? "//TRANSLIT" : "")).c_str(), "UTF-32LE");
    return *cd != kClosed;
  }

  // The page, checked once: nullptr when this system cannot offer it.
  PageState* Page(int number) {
    auto found = pages_.find(number);
    if (found != pages_.end()) return found->second ? &*found->second : nullptr;
    std::optional<PageState>& slot = pages_[number];
    const char* name = IconvName(number);
    if (!name) return nullptr;
    PageState p;
    p.name = name;
    p.upper.fill(kNoCharacter);
    if (number != kUtf8CodePage && !ReadBytes(p)) return nullptr;
    if (number == kUtf8CodePage) {
      iconv_t cd = ::iconv_open("UTF-32LE", name);
      if (cd == kClosed) return nullptr;
      ::iconv_close(cd);
    }
    slot = std::move(p);
    return &*slot;
  }

  // Decodes each byte on its own: ASCII below 128 and only there, at most one
  // character per byte, nothing held back for a following byte.
  static bool ReadBytes(PageState& p) {
    iconv_t cd = ::iconv_open("UTF-32LE", p.name.c_str());
    if (cd == kClosed) return false;
    bool ok = true;
    for (int b = 0; b < 256 && ok; ++b) {
      const char in = static_cast<char>(b);
      Converted out = Convert(cd, &in, 1);
      char32_t c = kNoCharacter;
      if (out.ok) {
        if (out.bytes.size() != 4 || out.heldBack)
          ok = false;
        else
          c = GetUtf32(out.bytes.data());
      }
      if (b < 128) {
        ok = ok && c == static_cast<char32_t>(b);
      } else {
        ok = ok && (c == kNoCharacter || c >= 0x80);  // never ASCII again
        p.upper[static_cast<size_t>(b - 128)] = c;
      }
    }
    ::iconv_close(cd);
    return ok;
  }

  locale_t utf8_ = nullptr, c_ = nullptr;
  std::map<int, std::optional<PageState>> pages_;
};

}  // namespace

const std::vector<int>& CodePageNumbers() {
  static const std::vector<int> numbers = [] {
    std::vector<int> n;
    for (const PageName& p : kPageNames) n.push_back(p.number);
    return n;
  }();
  return numbers;
}

CodePages& SystemCodePages() {
  static IconvCodePages pages;
  return pages;
}

}  // namespace vorlane
