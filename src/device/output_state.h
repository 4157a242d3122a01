#pragma once
#include <memory>
#include <string>

#include "host/file_system.h"

namespace vorlane {

class SerialLine;
struct PdfOutputState;

/// Channel 3 and what the failure handlers report.
struct OutputState {
  std::unique_ptr<OutputSink> channel;  // the device, or a leaf file
  bool channelIsDevice = false;
  SerialLine* serial = nullptr;  // the channel, while it is the serial device
  int SerialDevice = 0;
  std::string CurrentOpenName;
  std::string channelName;  // the file channel 3 is (or was last) open on, as messages show it
  int DeviceErrorCode = 0;
  std::string DeviceErrorName;
  std::shared_ptr<PdfOutputState> pdf;  // with /PDF: what its channels share
};

}  // namespace vorlane
