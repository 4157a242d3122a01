#include "text/text_stream.h"

#include <algorithm>
#include <cstring>

#include "host/error_numbers.h"

namespace vorlane {

void TextStream::Open(ByteSource& source, TextDecoder* decoder, const SpoolMaker& makeSpool) {
  source_ = &source;
  decoder_ = decoder;
  makeSpool_ = &makeSpool;
  direct_ = decoder == nullptr && source.Seekable();
  ended_ = false;
  frontier_ = 0;
  carry_.clear();
  carryAt_ = 0;
  keeping_ = false;
  spoolBase_ = 0;
  spoolError_ = 0;
  if (spool_) spool_->Clear();
}

int64_t TextStream::ReadAt(int64_t offset, char* buffer, int64_t n) {
  if (direct_) return source_->ReadAt(offset, buffer, n);
  if (spoolError_) return -spoolError_;
  const int64_t carried = frontier_ - static_cast<int64_t>(carry_.size() - carryAt_);
  if (offset < carried) {  // read before: from the spool
    if (!keeping_ || offset < spoolBase_) return -kErrDeviceIO;
    return spool_->ReadAt(offset - spoolBase_, buffer, std::min(n, carried - offset));
  }
  if (offset < frontier_) {
    const size_t from = carryAt_ + static_cast<size_t>(offset - carried);
    const size_t count = std::min(carry_.size() - from, static_cast<size_t>(n));
    std::memcpy(buffer, carry_.data() + from, count);
    if (offset == carried) carryAt_ += count;
    return static_cast<int64_t>(count);
  }
  if (offset > frontier_) return -kErrDeviceIO;  // only what is made can be read
  return Make(buffer, n);
}

int64_t TextStream::Make(char* buffer, int64_t n) {
  carry_.clear();
  carryAt_ = 0;
  if (ended_) return 0;
  int64_t got;
  if (decoder_ == nullptr) {
    got = source_->Read(buffer, n);
    if (got < 0) return got;
    if (got == 0) ended_ = true;
  } else {
    // A sequence cut by the end of a block is finished by the next one; what
    // does not fit buffer waits in carry_.
    raw_.resize(static_cast<size_t>(n));
    const int64_t read = source_->Read(raw_.data(), n);
    if (read < 0) return read;
    if (read == 0) {
      ended_ = true;
      decoder_->Finish(carry_);
    } else {
      decoder_->Decode(std::string_view(raw_.data(), static_cast<size_t>(read)), carry_);
    }
    if (read > 0 && carry_.empty()) return Make(buffer, n);  // a cut sequence made nothing yet
    got = static_cast<int64_t>(std::min(carry_.size(), static_cast<size_t>(n)));
    std::memcpy(buffer, carry_.data(), static_cast<size_t>(got));
    carryAt_ = static_cast<size_t>(got);
  }
  if (keeping_) {
    const std::string_view made =
        decoder_ ? std::string_view(carry_) : std::string_view(buffer, static_cast<size_t>(got));
    if (int error = spool_->Append(made)) spoolError_ = error;
  }
  frontier_ += decoder_ ? static_cast<int64_t>(carry_.size()) : got;
  return got;
}

int TextStream::Keep(int64_t offset, std::string_view held) {
  if (direct_) return 0;
  if (keeping_) return offset >= spoolBase_ ? 0 : kErrDeviceIO;  // kept from the first on
  if (!spool_) {
    int error = kErrDeviceIO;
    spool_ = (*makeSpool_)(&error);
    if (!spool_) return error;
  } else if (int error = spool_->Clear()) {
    return error;
  }
  keeping_ = true;
  spoolBase_ = offset;
  // The spool holds all text from offset on: what the reader holds, then
  // what it has not taken yet.
  int error = spool_->Append(held);
  if (!error) error = spool_->Append(std::string_view(carry_).substr(carryAt_));
  if (error) {
    keeping_ = false;
    return error;
  }
  return 0;
}

void TextStream::Release(int64_t offset) {
  if (!keeping_ || offset < frontier_) return;
  keeping_ = false;
  if (int error = spool_->Clear()) spoolError_ = error;
}

}  // namespace vorlane
