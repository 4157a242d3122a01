#pragma once
// Where an open text sends the printed bytes on this machine.
#include <string>
#include <string_view>

#include "host/serial_port.h"
#include "run/run_state.h"

namespace vorlane {

enum class DeviceKind {
  kSerial,    // a COM port: where is its host path
  kConsole,   // "CON": standard output
  kNull,      // "NUL": discarded
  kHostPath,  // a printer port's device node or file: where is a host path
  kPrinterNode,  // a printer port's default device node: never created
  kCommand,   // a printer port's print command: where is the shell command
  kDiskFile   // any other name: where is the DOS path, in the case typed
};

struct DeviceTarget {
  DeviceKind kind = DeviceKind::kDiskFile;
  std::string where;
  std::string name;  // "COM1", "LPT2": the device error name of a port
  bool fromVariable = false;  // where is the value of the variable named name
  SerialLineSettings line;
  int error = 0;  // a serial open text that cannot be opened: its error number
};

/// The target of OutFile. Printer ports follow the variables LPT1..LPT3 (a
/// path, or "|" and a command), else /dev/usb/lpN, else /dev/lpN; serial
/// ports the variables COM1, COM2, else /dev/ttyS0, /dev/ttyS1.
DeviceTarget ResolveDevice(RunState& s);

/// True for "CON" and "CON:": the console's own standard output.
bool IsConsoleOpenText(const std::string& openText);

/// The target of printer port 1..3 and of serial port 1..2, as ResolveDevice
/// finds them.
DeviceTarget PrinterPortTarget(Host& host, int port);
DeviceTarget SerialPortTarget(Host& host, int port);

/// The row after a failed open of the output: what was tried, the system's
/// reason (when known), and for a port that /OF or its variable chooses
/// another, as in "Tried /dev/lp0: No such file or directory; /OF or
/// LPT1=... chooses another."
std::string OpenFailureRow(const DeviceTarget& t, std::string_view reason);

/// Reads "COMn:[speed][,parity][,data][,stop][,option]...". Returns 0, or the
/// error number of a text that names no port or holds a field it cannot take.
int ParseSerialOpenText(std::string_view text, int* port, SerialLineSettings* line);

}  // namespace vorlane
