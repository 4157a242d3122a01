/*
 * Serves reads from memory, or from a prefix followed by another source, through one return value:
 * a count, 0 at the end or a negated error number.
 */
#include "host/byte_source.h"

#include <algorithm>
#include <cstring>

#include "host/error_numbers.h"

namespace vorlane {

int64_t ByteSource::ReadAt(int64_t, char*, int64_t) { return -kErrBadFileMode; }

int64_t MemorySource::ReadAt(int64_t offset, char* buffer, int64_t n) {
  if (failWith) return -failWith;
  if (!seekable) return -kErrBadFileMode;
  if (offset < 0 || static_cast<size_t>(offset) >= bytes_.size()) return 0;
  // A negative n becomes 0 first, as the cast would make it huge; 10 bytes held, offset 8 and n 5
  // give 2.
  const size_t count = std::min(bytes_.size() - static_cast<size_t>(offset),
                                static_cast<size_t>(std::max<int64_t>(n, 0)));
  std::memcpy(buffer, bytes_.data() + offset, count);
  return static_cast<int64_t>(count);
}

int64_t MemorySource::Read(char* buffer, int64_t n) {
  if (failWith) return -failWith;
  const size_t count = std::min(bytes_.size() - at_, static_cast<size_t>(std::max<int64_t>(n, 0)));
  std::memcpy(buffer, bytes_.data() + at_, count);
  at_ += count;
  return static_cast<int64_t>(count);
}

int64_t PrefixedSource::Read(char* buffer, int64_t n) {
  if (at_ >= prefix_.size()) return rest_.Read(buffer, n);
  // Stops at the prefix's end even when n asks for more.
  const size_t count = std::min(prefix_.size() - at_, static_cast<size_t>(std::max<int64_t>(n, 0)));
  std::memcpy(buffer, prefix_.data() + at_, count);
  at_ += count;
  if (at_ == prefix_.size()) {  // given back once read
    std::string().swap(prefix_);
    // Must restart with the emptied prefix, or Size() would subtract it from 0 and wrap.
    at_ = 0;
  }
  return static_cast<int64_t>(count);
}

}  // namespace vorlane
