#include "device/output_device.h"

namespace vorlane {

void OpenOutputDevice(RunState&) {}
void ReopenOutputDevice(RunState&) {}
void OpenLeafChannel(RunState&, const std::string&) {}
void FlowControlWait(RunState&) {}
void WriteOutput(RunState&, std::string_view) {}
void CloseOutput(RunState&) {}

}  // namespace vorlane
