/*
 * Packs and unpacks zlib streams in memory with libdeflate, which needs the output buffer sized
 * before the call.
 */
#include "pdf/flate.h"

#include <libdeflate.h>

#include <new>

namespace vorlane::pdf {

struct Deflater::State {
  libdeflate_compressor* compressor = nullptr;
};

Deflater::Deflater(int level) : state_(std::make_unique<State>()) {
  state_->compressor = libdeflate_alloc_compressor(level);
  if (!state_->compressor) throw std::bad_alloc();  // its only failure
}

Deflater::~Deflater() { libdeflate_free_compressor(state_->compressor); }

void Deflater::Compress(std::string_view in, std::string* out) {
  // The bound covers even incompressible input, so the result fits and n is its real length.
  size_t bound = libdeflate_zlib_compress_bound(state_->compressor, in.size());
  out->resize(bound);
  size_t n = libdeflate_zlib_compress(state_->compressor, in.data(), in.size(), out->data(), bound);
  out->resize(n);
}

bool Inflate(std::string_view in, std::string* out) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  size_t size = in.size() * 4 + 1024;
  bool ok = false;
  // The stream does not tell its unpacked size, so a full buffer means another try with four times
  // the room: 100 bytes start at 1424, then 5696.
  for (int attempt = 0; attempt < 12; ++attempt, size *= 4) {
    out->resize(size);
    size_t got = 0;
    libdeflate_result r =
        libdeflate_zlib_decompress(d, in.data(), in.size(), out->data(), size, &got);
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE) continue;
    ok = r == LIBDEFLATE_SUCCESS;
    out->resize(ok ? got : 0);
    break;
  }
  libdeflate_free_decompressor(d);
  return ok;
}

}  // namespace vorlane::pdf
