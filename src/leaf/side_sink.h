#pragma once
// Where the page engine's finished sides go. The engine composes every byte
// of a side; what carries them on (the device, a leaf file, flow control) is
// behind this interface, so the engine never sees a device.
#include <string_view>

namespace vorlane {

class SideSink {
 public:
  virtual ~SideSink() = default;
  /// Side `side` (1 or 2) of leaf `leaf` is finished. The bytes are the side
  /// as printed: its control string, the line ends of its top margin, its
  /// rows and, unless it is the front of a duplex leaf, a form feed. A leaf
  /// outside LeafBegin..LeafEnd is not selected: its sides are only emptied
  /// and arrive without bytes.
  virtual void Side(long leaf, int side, bool selected, std::string_view bytes) = 0;
  /// A page row found its cell taken and moves one row down; cell is what
  /// stands there, without its trailing blanks.
  virtual void OccupiedCell(int side, int row, int column, std::string_view cell) = 0;
};

}  // namespace vorlane
