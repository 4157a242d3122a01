#pragma once
// Flate (zlib format) compression of PDF streams.
#include <memory>
#include <string>
#include <string_view>

namespace vorlane::pdf {

class Deflater {
 public:
  /// level: 1 (fastest) to 9 (smallest). Pages are compressed one by one, and
  /// a reader takes no preset dictionary, so higher levels gain little.
  explicit Deflater(int level = 1);
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  /// Replaces *out with the compressed bytes of in.
  void Compress(std::string_view in, std::string* out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// The bytes of a zlib stream, unpacked (tests; nullptr-free failure: false).
bool Inflate(std::string_view in, std::string* out);

}  // namespace vorlane::pdf
