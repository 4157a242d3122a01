#include "text/text_decoder.h"

#include <cstdint>
#include <cstring>

#include "text/code_page_detector.h"
#include "text/utf8.h"

namespace vorlane {
namespace {

constexpr uint64_t kHigh = 0x8080808080808080;
// [bytes] past the text that the word copy may write into, and that every
// write leaves free: out always has room for the rest of the block plus this.
constexpr size_t kSlack = 16;

// Copies the ASCII run at p to d, sixteen bytes at a time: each pair of
// words is stored whole and the pointers then move past its ASCII bytes only.
// Stops at the first byte above 127 or at end.
inline void CopyAscii(const unsigned char*& p, const unsigned char* end, char*& d) {
  while (end - p >= 16) {
    uint64_t w[2];
    std::memcpy(w, p, 16);
    std::memcpy(d, w, 16);
    if (((w[0] | w[1]) & kHigh) != 0) {
      const size_t k =
          (w[0] & kHigh) ? FirstHighByte(w[0] & kHigh) : 8 + FirstHighByte(w[1] & kHigh);
      p += k;
      d += k;
      return;
    }
    p += 16;
    d += 16;
  }
  while (p < end && *p < 0x80) *d++ = static_cast<char>(*p++);
}

// Makes room for n more bytes plus inputLeft bytes of the block and the
// slack; d moves with the buffer.
inline void Reserve(std::string& out, char*& d, size_t n, size_t inputLeft) {
  const size_t at = static_cast<size_t>(d - out.data());
  const size_t need = at + n + inputLeft + kSlack;
  if (need <= out.size()) return;
  out.resize(need + out.size() / 2);
  d = out.data() + at;
}

}  // namespace

TextDecoder::TextDecoder(int codePage, CharacterTable& table)
    : table_(table), utf8_(codePage == kUtf8CodePage) {
  twoByte_.fill(-1);
  if (utf8_) return;
  // Each byte is mapped when it is first met: the run's own table gives
  // bytes only to characters that the text really holds.
  const std::array<char32_t, 128> chars = table_.Pages().UpperHalf(codePage);
  for (size_t i = 0; i < chars.size(); ++i) {
    upper_[i].c = chars[i];
    upper_[i].replaced = chars[i] == kNoCharacter || chars[i] < 0xA0;  // or a C1 control
  }
}

size_t TextDecoder::Decode(std::string_view block, std::string& out) {
  const size_t before = out.size();
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = p + block.size();
  out.resize(before + block.size() + kSlack);
  char* d = out.data() + before;
  if (utf8_) {
    DecodeUtf8(p, end, out, d);
  } else {
    DecodeSingleByte(p, end, out, d);
  }
  out.resize(static_cast<size_t>(d - out.data()));
  return out.size() - before;
}

size_t TextDecoder::Finish(std::string& out) {
  if (carryLength_ == 0) return 0;
  carryLength_ = 0;
  atStart_ = false;
  ++replaced_;
  out.push_back('?');
  return 1;
}

void TextDecoder::DecodeUtf8(const unsigned char*& p, const unsigned char* end, std::string& out,
                             char*& d) {
  if (carryLength_ > 0) {
    unsigned char buffer[4];
    std::memcpy(buffer, carry_, carryLength_);
    size_t have = carryLength_;
    Utf8Step s = ReadUtf8(buffer, have);
    while (s.incomplete && p < end) {
      buffer[have++] = *p++;
      s = ReadUtf8(buffer, have);
    }
    if (s.incomplete) {
      std::memcpy(carry_, buffer, have);
      carryLength_ = have;
      return;
    }
    carryLength_ = 0;
    p -= have - s.length;  // bytes after an ill-formed part are read again
    if (s.ok) {
      PutCharacter(s.c, static_cast<size_t>(end - p), out, d);
    } else {
      PutReplacement(d);
    }
  }
  if (atStart_ && p < end && *p != 0xEF) atStart_ = false;  // no byte-order mark
  while (p < end) {
    CopyAscii(p, end, d);
    if (p == end) break;
    // Two-byte characters (Latin, Greek, Cyrillic) the short way: the byte
    // of each is remembered here once the table has given it. No byte-order
    // mark and nothing else at the start comes this way (atStart_ is false).
    if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      const size_t index = static_cast<size_t>(*p - 0xC2) << 6 | (p[1] & 0x3F);
      p += 2;
      if (const int16_t byte = twoByte_[index]; byte >= 0) {
        *d++ = static_cast<char>(byte);
        continue;
      }
      const char32_t c = static_cast<char32_t>(index + 0x80);
      PutCharacter(c, static_cast<size_t>(end - p), out, d);
      if (c >= 0xA0) {
        const CharacterTable::Mapped& m = table_.Map(c);
        if (m.length == 1 && !m.substituted)
          twoByte_[index] = static_cast<unsigned char>(*table_.Bytes(m));
      }
      continue;
    }
    Utf8Step s = ReadUtf8(p, static_cast<size_t>(end - p));
    if (s.incomplete) {
      carryLength_ = static_cast<size_t>(end - p);
      std::memcpy(carry_, p, carryLength_);
      p = end;
      break;
    }
    p += s.length;
    if (s.ok) {
      PutCharacter(s.c, static_cast<size_t>(end - p), out, d);
    } else {
      PutReplacement(d);
    }
  }
}

void TextDecoder::DecodeSingleByte(const unsigned char*& p, const unsigned char* end,
                                   std::string& out, char*& d) {
  while (p < end) {
    CopyAscii(p, end, d);
    if (p == end) break;
    Out& o = upper_[*p++ - 0x80];
    if (o.replaced) {
      PutReplacement(d);
      continue;
    }
    if (!o.mapped.length) o.mapped = table_.Map(o.c);
    const CharacterTable::Mapped& m = o.mapped;
    if (m.substituted) table_.CountSubstitution();
    Reserve(out, d, m.length, static_cast<size_t>(end - p));
    std::memcpy(d, table_.Bytes(m), m.length);
    d += m.length;
  }
}

void TextDecoder::PutCharacter(char32_t c, size_t inputLeft, std::string& out, char*& d) {
  if (atStart_) {
    atStart_ = false;
    if (c == 0xFEFF) return;  // the byte-order mark
  }
  if (c < 0xA0) {  // C1 controls: UTF-8 never gives ASCII here
    PutReplacement(d);
    return;
  }
  const CharacterTable::Mapped& m = table_.Map(c);
  if (m.length == 1 && !m.substituted) {  // the common case: one byte of the table
    *d++ = *table_.Bytes(m);
    return;
  }
  if (m.substituted) table_.CountSubstitution();
  Reserve(out, d, m.length, inputLeft);
  std::memcpy(d, table_.Bytes(m), m.length);
  d += m.length;
}

// One byte for at least one byte read: the room kept for the block covers it.
void TextDecoder::PutReplacement(char*& d) {
  atStart_ = false;
  ++replaced_;
  *d++ = '?';
}

std::string ConvertHostText(std::string_view bytes, int fallbackCodePage, CharacterTable& table) {
  CodePageDetector detector;
  detector.Scan(bytes);
  const int page = detector.Verdict() == kUtf8CodePage ? kUtf8CodePage : fallbackCodePage;
  std::string out;
  TextDecoder decoder(page, table);
  decoder.Decode(bytes, out);
  decoder.Finish(out);
  return out;
}

TextCodes TextCodesFor(const Settings& settings, bool pdf) {
  TextCodes t;
  t.convert = settings.CodePage != 0 || settings.PrinterCodePage != 0 || pdf;
  if (!t.convert) return t;
  t.input = settings.CodePage > 0 ? settings.CodePage : 0;
  t.printer = settings.PrinterCodePage != 0 ? settings.PrinterCodePage : pdf ? 0 : kDosCodePage;
  if (t.input != 0 && t.input != kUtf8CodePage) t.nameFallback = t.input;
  return t;
}

}  // namespace vorlane
