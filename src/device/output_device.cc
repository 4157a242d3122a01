#include "device/output_device.h"

#include "device/failure_handlers.h"

namespace vorlane {

void OpenOutputDevice(RunState&) {}
void ReopenOutputDevice(RunState&) {}
void OpenLeafChannel(RunState&, const std::string&) {}
void FlowControlWait(RunState&) {}

void WriteOutput(RunState& s, std::string_view bytes) {
  if (!s.output.channel || bytes.empty()) return;
  if (int error = s.output.channel->Write(bytes)) OutputFailed(s, error);
}

void CloseOutput(RunState& s) {
  FlowControlWait(s);
  if (!s.output.channel) return;
  int error = s.output.channel->Close();
  s.output.channel.reset();
  if (error) OutputFailed(s, error);
}

}  // namespace vorlane
