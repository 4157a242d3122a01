#include "host/byte_source.h"

#include <algorithm>
#include <cstring>

namespace vorlane {

int64_t MemorySource::Read(char* buffer, int64_t n) {
  if (failWith) return -failWith;
  const size_t count = std::min(bytes_.size() - at_, static_cast<size_t>(std::max<int64_t>(n, 0)));
  std::memcpy(buffer, bytes_.data() + at_, count);
  at_ += count;
  return static_cast<int64_t>(count);
}

int64_t PrefixedSource::Read(char* buffer, int64_t n) {
  if (at_ >= prefix_.size()) return rest_.Read(buffer, n);
  const size_t count = std::min(prefix_.size() - at_, static_cast<size_t>(std::max<int64_t>(n, 0)));
  std::memcpy(buffer, prefix_.data() + at_, count);
  at_ += count;
  if (at_ == prefix_.size()) {  // given back once read
    std::string().swap(prefix_);
    at_ = 0;
  }
  return static_cast<int64_t>(count);
}

}  // namespace vorlane
