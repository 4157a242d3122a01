#pragma once
// A serial port (or a pseudo-terminal standing in for one) as the output
// channel: raw bytes out, plus the few things X-On/X-Off pacing polls.
#include <termios.h>

#include <functional>
#include <memory>
#include <string>

#include "host/file_system.h"

namespace vorlane {

/// Line settings of an open text; 0 keeps the port's current value.
struct SerialLineSettings {
  long speed = 0;   // [bits per second]
  char parity = 0;  // 'N', 'E', 'O', 'S' (space), 'M' (mark)
  int dataBits = 0;
  int stopBits = 0;
  int transmitBuffer = 512;  // [bytes] written but not yet sent, at most
  // A write fails with a device time-out when the line has been absent this
  // long [ms]; 0 leaves the line unwatched.
  int ctsTimeout = 0, dsrTimeout = 0, dcdTimeout = 0;
  int openTimeout = 0;  // [ms] the open waits for the watched lines
};

/// Device error codes of the serial line time-outs.
constexpr int kNoCtsCode = 128;
constexpr int kNoDsrCode = 129;
constexpr int kNoDcdCode = 130;

class SerialLine : public OutputSink {
 public:
  /// Bytes received and not yet read.
  virtual int ReceivedCount() = 0;
  /// One received byte, or -1 when none could be read.
  virtual int ReadByte() = 0;
  /// Waits up to ms for a received byte; true when one is waiting.
  virtual bool WaitReceived(int ms) = 0;
  /// True when the transmit buffer has no free byte.
  virtual bool TransmitFull() = 0;
};

/// Modem lines present, as TIOCMGET reports them.
struct ModemLines {
  bool cts = false, dsr = false, dcd = false;
};

/// Which watched line is overdue after absentMs of waiting: its device error
/// code, or 0 while every watched line is present or still within its time.
int OverdueLine(const ModemLines& lines, const SerialLineSettings& settings, long absentMs);

/// Sets raw mode without driver flow control and the given line settings,
/// keeping the ones left at 0. False for a setting the host cannot take.
bool SetRawLine(termios& t, const SerialLineSettings& settings);

/// Opens a port for reading and writing, raw, without driver flow control.
/// deviceName ("COM1") is the device error name of failures other than the
/// line time-outs. waitHook runs during every wait (it may throw to end the run). On failure
/// returns nullptr with *error the error number and *deviceCode the device
/// error code (128..130 for a line that did not come up in time, else 0).
std::unique_ptr<SerialLine> OpenSerialPort(const std::string& hostPath,
                                           const std::string& deviceName,
                                           const SerialLineSettings& settings,
                                           std::function<void()> waitHook, int* error,
                                           int* deviceCode);

}  // namespace vorlane
