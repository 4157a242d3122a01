#pragma once
// The text of one file as the block line reader reads it: the file's bytes,
// converted when the run converts them, at text offsets. Text already read
// can be read again from the offset the reader keeps, and text can be read
// ahead of the reader, so that a line too long to hold is read twice and a
// long run of separators is looked past, in bounded memory. A file on disk
// whose bytes are the text is simply read at the offset asked for; any
// other text (standard input, converted text) keeps what may be asked for
// again in a spool.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/byte_source.h"
#include "host/spool.h"
#include "text/text_decoder.h"

namespace vorlane {

class TextStream {
 public:
  /// Reads source, converted by decoder when there is one. makeSpool is
  /// asked for a spool the first time text must be kept.
  void Open(ByteSource& source, TextDecoder* decoder, const SpoolMaker& makeSpool);
  /// Up to n bytes of text at offset; 0 at its end, or -(error number).
  /// offset is at or after the first kept one, and at most Frontier() unless
  /// Direct(). At the end a converted text's unfinished sequence comes as one '?'.
  int64_t ReadAt(int64_t offset, char* buffer, int64_t n);
  /// From now on the text from offset on may be read again. held is the
  /// text from offset up to what the reader has read, which it holds.
  /// Returns 0 or the error number of a spool that cannot be had.
  int Keep(int64_t offset, std::string_view held);
  /// Text before offset is read no more: a spool that holds only such text
  /// is emptied.
  void Release(int64_t offset);
  /// The source itself is read at offsets: nothing is ever spooled.
  bool Direct() const { return direct_; }
  /// [bytes] of text made from the source so far.
  int64_t Frontier() const { return frontier_; }

 private:
  int64_t Make(char* buffer, int64_t n);  // the next text after the frontier
  ByteSource* source_ = nullptr;
  TextDecoder* decoder_ = nullptr;
  const SpoolMaker* makeSpool_ = nullptr;
  bool direct_ = false;
  bool ended_ = false;    // the source has no more
  int64_t frontier_ = 0;  // [bytes] of text made
  // Made and not yet handed out: [frontier_ - carry_.size() + carryAt_, frontier_).
  std::string carry_;
  size_t carryAt_ = 0;
  std::string raw_;  // a block of the source's bytes before conversion
  // While keeping: the spool holds the text [spoolBase_, frontier_).
  bool keeping_ = false;
  int64_t spoolBase_ = 0;
  std::unique_ptr<Spool> spool_;
  int spoolError_ = 0;  // a failed append, told at the next read
};

}  // namespace vorlane
