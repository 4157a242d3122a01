#include "device/failure_handlers.h"

#include <string>

#include "host/serial_port.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

// " 76=ErrNbr 0=ErrLin", without a line break.
void ErrorReport(RunState& s, int errorNumber) {
  s.con.Write(" " + std::to_string(errorNumber));
  s.con.Write(texts::kErrNbr);
  s.con.Write(texts::kErrLin);
}

// "*** <what><name> ***", the bell, a line break, the error report, the
// detail row when there is one; status 255.
[[noreturn]] void DeviceFailure(RunState& s, std::string_view what, std::string_view name,
                                int errorNumber, std::string_view detail = {}) {
  s.con.Write(what);
  s.con.Write(name);
  s.con.Write(texts::kFrameClose);
  s.con.Write("\a");
  s.con.NewLine();
  ErrorReport(s, errorNumber);
  if (!detail.empty()) {
    s.con.NewLine();
    s.con.WriteLine(detail);
  }
  ExitProgram(s, 255);
}

}  // namespace

// A failure while Ctrl+C is pending is the interruption itself (a blocked
// open or write returns early): the abort is served instead of a report.

void OpenFailed(RunState& s, int errorNumber, std::string_view detail) {
  PollAbort(s);
  DeviceFailure(s, texts::kDeviceOpenOpen, s.output.CurrentOpenName, errorNumber, detail);
}

void SerialOpenFailed(RunState& s, int errorNumber, std::string_view detail) {
  PollAbort(s);
  int code = s.output.DeviceErrorCode;
  s.con.Write(code >= 0 ? " " + std::to_string(code) : std::to_string(code));
  s.con.Write(texts::kErDevOpen);
  s.con.Write(s.output.DeviceErrorName);
  s.con.Write(texts::kErDevClose);
  switch (code) {
    case kNoCtsCode: s.con.WriteLine(texts::kCtsOpenTimeout); break;
    case kNoDsrCode: s.con.WriteLine(texts::kDsrOpenTimeout); break;
    case kNoDcdCode: s.con.WriteLine(texts::kDcdOpenTimeout); break;
    default: break;
  }
  OpenFailed(s, errorNumber, detail);
}

void OutputFailed(RunState& s, int errorNumber) {
  PollAbort(s);
  // A leaf file that cannot take its side is named, not the device.
  const std::string& name = s.output.channelName;
  DeviceFailure(s, texts::kDeviceOutputOpen, name.empty() ? s.settings.OutFile : name, errorNumber);
}

void OutputIsAnInput(RunState& s) {
  PollAbort(s);
  s.con.Write(texts::kOutputIsInputOpen);
  s.con.Write(s.settings.OutFile);
  s.con.Write(texts::kFrameClose);
  s.con.Write("\a");
  s.con.NewLine();
  ExitProgram(s, 255);
}

void FileNotFound(RunState& s, std::string_view name) {
  PollAbort(s);
  s.con.Write(texts::kFileOpen);
  s.con.Write(name);
  s.con.Write(texts::kNotFoundClose);
  s.con.Write("\a");
  ExitProgram(s, 255);
}

}  // namespace vorlane
