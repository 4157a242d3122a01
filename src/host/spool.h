#pragma once
// Text kept aside to be read again: the pieces of a line too long to hold
// from a source that cannot be read twice (standard input, converted text).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace vorlane {

class Spool {
 public:
  virtual ~Spool() = default;
  /// Adds bytes at the end. Returns 0 or the error number.
  virtual int Append(std::string_view bytes) = 0;
  /// Reads up to n bytes from offset [bytes from the spool's start]; returns
  /// the count, 0 past the end, or -(error number).
  virtual int64_t ReadAt(int64_t offset, char* buffer, int64_t n) = 0;
  /// Empties the spool. Returns 0 or the error number.
  virtual int Clear() = 0;
};

/// Makes a spool when one is first needed; null with *error set when none can be had.
using SpoolMaker = std::function<std::unique_ptr<Spool>(int* error)>;

/// An unnamed temporary file, in $TMPDIR (else /tmp, else the current
/// directory): it is gone with the process, however the process ends.
std::unique_ptr<Spool> MakeFileSpool(int* error);

/// Held in memory (tests).
std::unique_ptr<Spool> MakeMemorySpool(int* error);

}  // namespace vorlane
