#pragma once

namespace vorlane {

/// Local wall-clock time, broken down.
struct ClockTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool operator==(const ClockTime&) const = default;
};

}  // namespace vorlane
