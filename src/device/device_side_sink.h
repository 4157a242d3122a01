#pragma once
// The page engine's finished sides on their way to channel 3.
#include <string_view>

#include "leaf/side_sink.h"
#include "run/run_state.h"

namespace vorlane {

/// Without IsolateLeaves every side goes to the output device as it comes,
/// on a serial device one byte at a time, each after FlowControlWait. With
/// IsolateLeaves every side written, selected or not, first gets its own leaf
/// file on the channel, which is then printed after the first pass. An
/// occupied cell is reported on the console where the cursor stands.
class DeviceSideSink : public SideSink {
 public:
  explicit DeviceSideSink(RunState& s) : s_(s) {}
  void Side(long leaf, int side, bool selected, std::string_view bytes) override;
  void OccupiedCell(int side, int row, int column, std::string_view cell) override;

 private:
  RunState& s_;
};

}  // namespace vorlane
