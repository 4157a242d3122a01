/*
 * Bytes of the document pass through Write, which advances offset_ and gathers them in buffer_
 * until a block goes to out_. BeginObject stores offset_ in the slot of the object's number and
 * Finish turns the slots into the cross-reference table, so objects may be written in any order
 * between WriteHeader and Finish. The first error from out_ stays in error_ and ends the output.
 * The string and number helpers keep no state.
 */
#include "pdf/pdf_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vorlane::pdf {
namespace {

constexpr size_t kBlockBytes = 1 << 16;  // [bytes] handed on at once

// High byte first. A character above U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is
// 0xF600, whose upper ten bits give D83D and lower ten DE00.
void AppendUtf16(std::string* out, char32_t c) {
  auto unit = [out](unsigned u) {
    out->push_back(static_cast<char>(u >> 8));
    out->push_back(static_cast<char>(u & 0xff));
  };
  if (c >= 0x10000) {
    c -= 0x10000;
    unit(0xd800 + (c >> 10));
    unit(0xdc00 + (c & 0x3ff));
  } else {
    unit(c);
  }
}

// The next character of UTF-8 text at *i; U+FFFD for a bad sequence (one byte).
char32_t NextUtf8(std::string_view s, size_t* i) {
  unsigned char b = static_cast<unsigned char>(s[*i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // extra counts the continuation bytes the lead byte calls for, -1 if it cannot lead. A sequence
  // running past the end is refused before s is read there.
  if (extra < 0 || *i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++*i;
    return extra == 0 ? b : 0xfffd;
  }
  char32_t c = extra == 0 ? b : b & (0x3f >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[*i + k]);
    if ((n & 0xc0) != 0x80) {
      ++*i;
      return 0xfffd;
    }
    c = (c << 6) | (n & 0x3f);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms, surrogates and values past U+10FFFF are refused, skipping one byte so that the
  // next is judged afresh.
  if (c < kLeast[extra] || c > 0x10ffff || (c >= 0xd800 && c < 0xe000)) {
    ++*i;
    return 0xfffd;
  }
  *i += static_cast<size_t>(extra) + 1;
  return c;
}

}  // namespace

void PdfWriter::Offsets::Add(uint64_t offset) {
  // Growth adds a chunk of 32768 entries and leaves the stored ones in place.
  if (count_ % kChunk == 0) chunks_.push_back(std::make_unique<uint8_t[]>(kChunk * 5));
  Set(count_++, offset);
}

void PdfWriter::Offsets::Set(size_t i, uint64_t offset) {
  uint8_t* at = &chunks_[i / kChunk][(i % kChunk) * 5];
  // Lowest byte first; bits above the fortieth are dropped.
  for (int k = 0; k < 5; ++k) at[k] = static_cast<uint8_t>(offset >> (8 * k));
}

uint64_t PdfWriter::Offsets::Get(size_t i) const {
  const uint8_t* at = &chunks_[i / kChunk][(i % kChunk) * 5];
  uint64_t offset = 0;
  for (int k = 0; k < 5; ++k) offset |= static_cast<uint64_t>(at[k]) << (8 * k);
  return offset;
}

PdfWriter::PdfWriter(ByteOutput out) : out_(std::move(out)) { buffer_.reserve(kBlockBytes * 2); }

void PdfWriter::WriteHeader() { Write("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"); }

int PdfWriter::Reserve() {
  // The slot holds 0 until BeginObject fills it. Size is read after the addition, so numbers start
  // at 1; 0 belongs to the free entry heading the table.
  offsets_.Add(0);
  return static_cast<int>(offsets_.Size());
}

void PdfWriter::BeginObject(int number) {
  offsets_.Set(static_cast<size_t>(number - 1), offset_);
  char head[32];
  int n = std::snprintf(head, sizeof head, "%d 0 obj\n", number);
  Write(std::string_view(head, static_cast<size_t>(n)));
}

void PdfWriter::EndObject() { Write("\nendobj\n"); }

void PdfWriter::Object(int number, std::string_view dictionary) {
  BeginObject(number);
  Write("<<");
  Write(dictionary);
  Write(">>");
  EndObject();
}

void PdfWriter::StreamObject(int number, std::string_view dictionary, std::string_view data) {
  BeginObject(number);
  // The length covers data alone, not the line break before endstream.
  std::string head = "<</Length " + std::to_string(data.size());
  head += dictionary;
  head += ">>\nstream\n";
  Write(head);
  Write(data);
  Write("\nendstream");
  EndObject();
}

void PdfWriter::Write(std::string_view bytes) {
  offset_ += bytes.size();
  if (error_) return;
  // Emptying the buffer first keeps the bytes in order when a large block bypasses it below.
  if (buffer_.size() + bytes.size() > kBlockBytes && !buffer_.empty()) Flush();
  if (bytes.size() >= kBlockBytes) {
    if (!error_) error_ = out_(bytes);
    return;
  }
  buffer_.append(bytes);
}

int PdfWriter::Flush() {
  if (!error_ && !buffer_.empty()) error_ = out_(buffer_);
  buffer_.clear();
  return error_;
}

int PdfWriter::Finish(std::string_view trailerEntries) {
  // Taken before the table is written, as startxref must give the table's own start.
  const uint64_t xref = offset_;
  std::string table = "xref\n0 " + std::to_string(offsets_.Size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (size_t i = 0; i < offsets_.Size(); ++i) {
    const uint64_t at = offsets_.Get(i);
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(at));
    table += entry;
    if (table.size() >= kBlockBytes) {
      Write(table);
      table.clear();
    }
  }
  table += "trailer\n<</Size " + std::to_string(offsets_.Size() + 1);
  table += trailerEntries;
  table += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  Write(table);
  return Flush();
}

std::string LiteralString(std::string_view bytes) {
  std::string out = "(";
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (b < 32) {
      char esc[8];
      // Three octal digits keep a following digit out of the escape: a line feed and then 1 give
      // \0121.
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      out += esc;
    } else {
      out.push_back(c);
    }
  }
  out.push_back(')');
  return out;
}

std::string HexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "<";
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  out.push_back('>');
  return out;
}

std::string TextString(std::string_view text) {
  bool ascii = true;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 || b > 126) ascii = false;
  }
  if (ascii) return LiteralString(text);
  std::string utf16 = "\xfe\xff";
  for (size_t i = 0; i < text.size();) AppendUtf16(&utf16, NextUtf8(text, &i));
  return HexString(utf16);
}

void AppendNumber(std::string* out, double value, int decimals) {
  char text[48];
  // At three places -0.0004 would otherwise round to -0.000 and be stripped to -0.
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;  // never "-0"
  auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  char* p = end;
  // With decimals there is a point to stop the stripping: 100.000 becomes 100. and then 100.
  // Without them 100 would shrink to 1.
  if (ec == std::errc() && decimals > 0) {
    while (p[-1] == '0') --p;
    if (p[-1] == '.') --p;
  }
  out->append(text, static_cast<size_t>(p - text));
}

std::string Number(double value, int decimals) {
  std::string out;
  AppendNumber(&out, value, decimals);
  return out;
}

}  // namespace vorlane::pdf
