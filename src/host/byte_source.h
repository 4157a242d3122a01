#pragma once
// The bytes of a text file as the block line reader takes them: a length
// claimed at the start and reads of any size until a read finds no more; a
// file on disk can also be read at any offset, again. A file on disk
// (ByteReader) is one; tests and fuzzing hand the reader bytes held in
// memory.
#include <cstdint>
#include <string>

namespace vorlane {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Length claimed when the reading starts [bytes]: a hint for the size of
  /// the reads. The bytes may end before it or go on past it (a file in
  /// /proc claims 0); only a read that returns 0 ends them.
  virtual int64_t Size() const = 0;
  /// Reads up to n bytes; returns the count, 0 at the end, or -(error number).
  virtual int64_t Read(char* buffer, int64_t n) = 0;
  /// True when ReadAt works: the bytes can be read at any offset, again.
  virtual bool Seekable() const { return false; }
  /// Reads up to n bytes at offset [bytes from the start], whatever Read has
  /// read; the same returns as Read.
  virtual int64_t ReadAt(int64_t offset, char* buffer, int64_t n);
};

/// Bytes held in memory. It may claim another size than it holds (a file
/// that shrank or grew while it was read) and fail every read with an error
/// number.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes)
      : bytes_(std::move(bytes)), size_(static_cast<int64_t>(bytes_.size())) {}
  MemorySource(std::string bytes, int64_t claimedSize)
      : bytes_(std::move(bytes)), size_(claimedSize) {}
  int64_t Size() const override { return size_; }
  int64_t Read(char* buffer, int64_t n) override;
  bool Seekable() const override { return seekable; }
  int64_t ReadAt(int64_t offset, char* buffer, int64_t n) override;
  int failWith = 0;      // error number every read returns; 0 reads the bytes
  bool seekable = true;  // false: as a pipe, read once

 private:
  std::string bytes_;
  int64_t size_;   // [bytes] claimed
  size_t at_ = 0;  // [bytes] read so far
};

/// The bytes read ahead of a source (to find its code page), then the rest
/// of it: a text that can be read only once, read from its start.
class PrefixedSource : public ByteSource {
 public:
  PrefixedSource(std::string prefix, ByteSource& rest) : prefix_(std::move(prefix)), rest_(rest) {}
  int64_t Size() const override {
    return static_cast<int64_t>(prefix_.size() - at_) + rest_.Size();
  }
  int64_t Read(char* buffer, int64_t n) override;

 private:
  std::string prefix_;
  size_t at_ = 0;  // [bytes] of the prefix read
  ByteSource& rest_;
};

}  // namespace vorlane
