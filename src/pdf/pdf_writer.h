#pragma once
// The file structure of a PDF written front to back: objects numbered on
// demand and written once each, their offsets kept for the cross-reference
// table at the end. Bytes are gathered in a buffer and handed on in blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::pdf {

/// Takes the next block of the document; returns 0 or an error number.
using ByteOutput = std::function<int(std::string_view bytes)>;

class PdfWriter {
 public:
  explicit PdfWriter(ByteOutput out);
  /// The header: version 1.7 and a comment of four bytes above 127, which
  /// tells transfer programs that the file is binary.
  void WriteHeader();
  /// A new object number; every number taken must be written before Finish.
  int Reserve();
  void BeginObject(int number);
  void EndObject();
  /// A whole object: number, the dictionary's inner text, no stream.
  void Object(int number, std::string_view dictionary);
  /// A stream object; dictionary is the inner text besides /Length.
  void StreamObject(int number, std::string_view dictionary, std::string_view data);
  void Write(std::string_view bytes);
  /// Cross-reference table, trailer with trailerEntries, startxref, %%EOF;
  /// then everything is handed on. Returns 0 or the first error.
  int Finish(std::string_view trailerEntries);
  /// Hands on what is buffered. Returns 0 or the first error.
  int Flush();
  int Error() const { return error_; }
  uint64_t Offset() const { return offset_; }  // [bytes] written so far

 private:
  ByteOutput out_;
  std::string buffer_;
  uint64_t offset_ = 0;
  // [bytes] by object number - 1, five bytes each (a document up to a
  // terabyte): a gigabyte of text makes over half a million objects.
  class Offsets {
   public:
    size_t Size() const { return count_; }
    void Add(uint64_t offset);
    void Set(size_t i, uint64_t offset);
    uint64_t Get(size_t i) const;

   private:
    static constexpr size_t kChunk = 1 << 15;  // [entries] of a chunk
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    size_t count_ = 0;
  } offsets_;
  int error_ = 0;
};

/// A PDF literal string: (text) with ( ) \ and control bytes escaped.
std::string LiteralString(std::string_view bytes);
/// A PDF hex string: <0A1B...>.
std::string HexString(std::string_view bytes);
/// A PDF text string for the document information: a literal string when
/// text is printable ASCII, else UTF-16BE with its byte order mark. text is
/// UTF-8; a byte that is not part of a valid sequence stands for U+FFFD.
std::string TextString(std::string_view text);
/// A number with at most decimals places, without trailing zeros ("12.5").
std::string Number(double value, int decimals = 3);
void AppendNumber(std::string* out, double value, int decimals = 3);

}  // namespace vorlane::pdf
