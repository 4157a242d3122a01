#include "device/output_device.h"

#include <functional>

#include "device/device_target.h"
#include "device/failure_handlers.h"
#include "device/out_file.h"
#include "device/output_clash.h"
#include "device/pdf_output.h"
#include "host/command_sink.h"
#include "host/error_numbers.h"
#include "host/serial_port.h"
#include "run/console.h"
#include "run/texts.h"

namespace vorlane {
namespace {

constexpr char kXOffByte = 19;
constexpr char kXOnByte = 17;

std::function<void()> AbortHook(RunState& s) {
  return [&s] { PollAbort(s); };
}

// The one failure that is waited out and written again: a serial line that
// stayed missing past its time-out.
bool LineStaysMissing(int error, const OutputSink& sink) {
  return error == kErrDeviceTimeout && sink.LineTimedOut();
}

void ResetChannel(OutputState& o) {
  o.channel.reset();
  o.serial = nullptr;
  o.channelIsDevice = false;
}

// Closes whatever channel 3 holds; a failure to drain it is an output failure.
void CloseChannel(RunState& s) {
  OutputState& o = s.output;
  if (!o.channel) return;
  s.con.Flush();  // draining may block: the screen is up to date first
  int error = o.channel->Close();
  if (error) {
    o.DeviceErrorCode = o.channel->DeviceErrorCode();
    o.DeviceErrorName = o.channel->DeviceErrorName();
  }
  ResetChannel(o);
  if (error) OutputFailed(s, error);
}

void ShowMissingLine(RunState& s, int code);

// The document's bytes on their way to the device: paced byte by byte on a
// serial line, with its time-outs waited out as for any other output.
int DeliverToDevice(RunState& s, OutputSink& device, std::string_view bytes) {
  OutputState& o = s.output;
  const size_t step = o.serial ? 1 : bytes.size();
  for (size_t at = 0; at < bytes.size(); at += step) {
    std::string_view piece = bytes.substr(at, step);
    if (o.serial) {
      if (at % 512 == 511) PollAbort(s);
      FlowControlWait(s);
    }
    while (int error = device.Write(piece)) {
      o.DeviceErrorCode = device.DeviceErrorCode();
      o.DeviceErrorName = device.DeviceErrorName();
      if (!LineStaysMissing(error, device)) return error;
      ShowMissingLine(s, o.DeviceErrorCode);
    }
  }
  return 0;
}

// With /PDF the device receives a document: the bytes written to channel 3
// are printed into it, and its pages go on to the device.
std::unique_ptr<OutputSink> Channel(RunState& s, std::unique_ptr<OutputSink> device) {
  if (!s.output.pdf) return device;
  OutputSink* raw = device.get();
  return MakePdfChannel(s, std::move(device), [&s, raw](std::string_view bytes) {
    return DeliverToDevice(s, *raw, bytes);
  });
}

// Opens the serial port of OutFile on channel 3. Returns 0 or the error number,
// with the device error code and name set for the handler, and *tried the
// target.
int OpenSerialDevice(RunState& s, DeviceTarget* tried) {
  OutputState& o = s.output;
  ForgetSystemReason();
  DeviceTarget& t = *tried = ResolveDevice(s);
  s.con.Flush();  // opening a port may block
  o.DeviceErrorCode = 0;
  o.DeviceErrorName.clear();
  if (t.error) return t.error;
  int error = 0, code = 0;
  std::unique_ptr<SerialLine> port =
      OpenSerialPort(t.where, t.name, t.line, AbortHook(s), &error, &code);
  if (!port) {
    o.DeviceErrorCode = code;
    if (code) o.DeviceErrorName = std::string(texts::kSerialTimeoutName);
    return error;
  }
  o.serial = port.get();
  o.channel = Channel(s, std::move(port));
  o.channelIsDevice = true;
  o.channelName = s.settings.OutFile;
  return 0;
}

// Opens any other OutFile on channel 3. Returns 0 or the error number, and
// *tried the target.
int OpenNamedDevice(RunState& s, OpenMode mode, DeviceTarget* tried) {
  OutputState& o = s.output;
  ForgetSystemReason();
  DeviceTarget& t = *tried = ResolveDevice(s);
  s.con.Flush();  // a FIFO or a printer may block the open
  int error = 0;
  std::unique_ptr<OutputSink> sink;
  switch (t.kind) {
    case DeviceKind::kConsole: sink = s.host.OpenStandardOutput(&error); break;
    case DeviceKind::kCommand: sink = OpenCommandSink(t.where, AbortHook(s)); break;
    case DeviceKind::kNull:
    case DeviceKind::kHostPath: sink = OpenHostFileSink(t.where, mode, &error); break;
    // No printer attached must not leave a regular file in /dev behind.
    case DeviceKind::kPrinterNode:
      sink = OpenHostFileSink(t.where, OpenMode::kExistingDevice, &error);
      break;
    case DeviceKind::kDiskFile:
    case DeviceKind::kSerial: sink = OpenFileSink(t.where, mode, &error); break;
  }
  if (!sink) return error ? error : kErrPathFileAccess;
  o.channel = Channel(s, std::move(sink));
  o.serial = nullptr;
  o.channelIsDevice = true;
  o.channelName = s.settings.OutFile;
  return 0;
}

// A serial line stayed missing for its time-out: name it for one second.
void ShowMissingLine(RunState& s, int code) {
  int column = s.con.Column();
  if (code == kNoCtsCode) s.con.Write(texts::kNoCts);
  if (code == kNoDsrCode) s.con.Write(texts::kNoDsr);
  if (code == kNoDcdCode) s.con.Write(texts::kNoDcd);
  PollAbort(s);
  s.host.WaitOneSecondOrKey();
  PollAbort(s);
  s.con.MoveToColumn(column);
  s.con.Write("       ");
  s.con.MoveToColumn(column);
  s.con.Flush();  // blanked on a terminal while the repeated write waits
}

// After X-Off: nothing is sent until X-On arrives, however long that takes;
// every other byte received meanwhile is dropped.
void PauseUntilXOn(RunState& s, SerialLine& line) {
  // A terminal shows the wait in every mode, on a row of its own.
  bool notice = s.con.ShowNotice(texts::kXOff);
  bool verbose = s.settings.Verbose && !notice;
  int column = s.con.Column();
  // Flushed so a terminal shows the indicator, cursor back, during the pause.
  if (verbose) {
    s.con.Write(texts::kXOff);
    s.con.MoveToColumn(column);
    s.con.Flush();
  }
  while (true) {
    PollAbort(s);
    if (line.ReceivedCount() == 0) {
      s.host.DiscardWaitingKeys();
      line.WaitReceived(50);
      continue;
    }
    int byte = line.ReadByte();
    if (byte == kXOnByte) break;
  }
  if (notice) s.con.EndNotice();
  if (verbose) {
    s.con.MoveToColumn(column);
    s.con.Write("      ");
    s.con.MoveToColumn(column);
    s.con.Flush();
  }
}

}  // namespace

void OpenOutputDevice(RunState& s) {
  OutputState& o = s.output;
  const Settings& set = s.settings;
  RefuseOutputThatIsAnInput(s, true);
  o.CurrentOpenName = set.OutFile;
  DeviceTarget tried;
  if (NamesSerialPort(set.OutFile)) {
    if (int error = OpenSerialDevice(s, &tried))
      SerialOpenFailed(s, error, OpenFailureRow(tried, SystemReason()));
    o.SerialDevice = 1;
  } else {
    // With Append an earlier output is kept at both opens of isolate-leaves
    // mode too: that is what Append is for. A PDF is a whole: never appended.
    OpenMode mode = set.Append && !o.pdf ? OpenMode::kAppend : OpenMode::kTruncate;
    if (int error = OpenNamedDevice(s, mode, &tried))
      OpenFailed(s, error, OpenFailureRow(tried, SystemReason()));
    o.SerialDevice = 0;
  }
  // The CR brings a raw printer's head home; with /PDF nothing goes before
  // the first side (a printer that feeds a line with CR would move it down).
  if (!set.IsolateLeaves && !o.pdf) {
    FlowControlWait(s);
    WriteOutput(s, "\r" + s.control.InitBytes);
  }
}

void ReopenOutputDevice(RunState& s) {
  OutputState& o = s.output;
  CloseChannel(s);
  RefuseOutputThatIsAnInput(s, false);
  o.CurrentOpenName = s.settings.OutFile;
  // A PDF is a whole: it is never appended to what a file held before.
  OpenMode mode = s.settings.Append && !o.pdf ? OpenMode::kAppend : OpenMode::kTruncate;
  DeviceTarget tried;
  int error = NamesSerialPort(s.settings.OutFile) ? OpenSerialDevice(s, &tried)
                                                  : OpenNamedDevice(s, mode, &tried);
  if (error) OpenFailed(s, error, OpenFailureRow(tried, SystemReason()));
  if (o.pdf) return;
  FlowControlWait(s);
  WriteOutput(s, s.control.InitBytes + "\r");
}

void OpenLeafChannel(RunState& s, const std::string& leafFileName) {
  OutputState& o = s.output;
  CloseChannel(s);
  o.CurrentOpenName = leafFileName;
  std::unique_ptr<OutputSink> sink;
  if (int error = s.temporaries.Create(leafFileName, &sink)) OpenFailed(s, error);
  o.channel = std::move(sink);
  o.channelName = leafFileName;
}

void FlowControlWait(RunState& s) {
  OutputState& o = s.output;
  if (!o.SerialDevice || !o.channelIsDevice || !o.serial) return;
  SerialLine& line = *o.serial;
  while (true) {
    int byte = line.ReceivedCount() > 0 ? line.ReadByte() : -1;
    if (byte >= 0) {
      if (byte == kXOffByte) PauseUntilXOn(s, line);
      continue;
    }
    if (!line.TransmitFull()) return;
    PollAbort(s);
    line.WaitReceived(5);
  }
}

void WriteOutput(RunState& s, std::string_view bytes) {
  OutputState& o = s.output;
  if (!o.channel || bytes.empty()) return;
  s.con.Flush();  // the device may block: the screen is up to date first
  while (int error = o.channel->Write(bytes)) {
    o.DeviceErrorCode = o.channel->DeviceErrorCode();
    o.DeviceErrorName = o.channel->DeviceErrorName();
    if (!LineStaysMissing(error, *o.channel)) OutputFailed(s, error);
    // A missing serial line is waited out for as long as it takes.
    ShowMissingLine(s, o.DeviceErrorCode);
  }
}

void CloseOutput(RunState& s) {
  FlowControlWait(s);
  CloseChannel(s);
}

}  // namespace vorlane
