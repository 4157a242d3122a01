#pragma once

namespace vorlane {

/// Whether Ctrl+C (SIGINT) or SIGTERM has arrived: polled at every step,
/// never cleared. The one question the page engine asks of the machine.
class AbortFlag {
 public:
  virtual ~AbortFlag() = default;
  virtual bool AbortRequested() = 0;
};

}  // namespace vorlane
