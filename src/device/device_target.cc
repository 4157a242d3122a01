/*
 * Turns the open text in OutFile into a DeviceTarget: the kind of device, the host path or command
 * behind it, and for a port its name and line settings. ResolveDevice tries serial, printer,
 * console and null names in that order and treats what is left as a disk file. Port targets come
 * from the environment variable named after the port, else from a default node. Nothing is opened
 * here; after a failed open, OpenFailureRow words the row from the same target.
 */
#include "device/device_target.h"

#include <cctype>
#include <vector>

#include "device/out_file.h"
#include "host/error_numbers.h"
#include "host/file_system.h"
#include "run/blanks.h"
#include "run/texts.h"

namespace vorlane {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A number of at most 7 digits; -1 for anything else.
long Number(std::string_view text) {
  // Seven digits keep the value at 9999999 or below, so it fits an int when callers narrow it.
  if (!AllDigits(text) || text.size() > 7) return -1;
  long n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return n;
}

// Empty fields are kept because position carries meaning: ",,,2" gives four fields, and an empty
// text gives one empty field.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

// Matches on the prefix alone, so "CS5000" counts as an option; ApplyOption checks the rest.
bool IsOptionField(std::string_view f) {
  for (std::string_view key : {"BIN", "ASC", "LF", "RS", "PE", "RB", "TB", "CD", "CS", "DS", "OP"})
    if (f.substr(0, key.size()) == key) return true;
  return false;
}

// One named option of a serial open text; false for an unknown one.
bool ApplyOption(std::string_view f, SerialLineSettings* line) {
  if (f == "BIN" || f == "ASC" || f == "LF" || f == "RS" || f == "PE") return true;
  std::string_view key = f.substr(0, 2);
  std::string_view value = f.substr(2);
  // A bare key counts as 0, while a value that isn't a number gives -1 and is refused, so "CSX"
  // fails.
  long n = value.empty() ? 0 : Number(value);
  if (n < 0) return false;
  if (key == "RB") return true;  // the host's receive buffer is larger anyway
  if (key == "TB") {
    if (n > 0) line->transmitBuffer = static_cast<int>(n);
    return true;
  }
  int ms = static_cast<int>(n);
  if (key == "CD") line->dcdTimeout = ms;
  else if (key == "CS") line->ctsTimeout = ms;
  else if (key == "DS") line->dsrTimeout = ms;
  else if (key == "OP") line->openTimeout = ms;
  else return false;
  return true;
}

// "LPT1".."LPT3" and "PRN", with ":" or ":BIN" or nothing after: the port
// number; 0 for any other text.
int PrinterPort(const std::string& text) {
  std::string_view t = text;
  // "LPT1:BIN" loses four characters here and "LPT1:" one, so both compare as "LPT1".
  if (t.size() >= 4 && t.substr(t.size() - 4) == ":BIN") t.remove_suffix(4);
  else if (!t.empty() && t.back() == ':') t.remove_suffix(1);
  if (t == "PRN") return 1;
  if (t.size() == 4 && t.substr(0, 3) == "LPT" && t[3] >= '1' && t[3] <= '3') return t[3] - '0';
  return 0;
}

bool IsDeviceName(const std::string& text, std::string_view name) {
  // With name "CON" this takes "CON" and "CON:" but not "CONFIG.TXT".
  return text == name || (text.size() == name.size() + 1 && text.back() == ':' &&
                          std::string_view(text).substr(0, name.size()) == name);
}

}  // namespace

bool IsConsoleOpenText(const std::string& openText) { return IsDeviceName(openText, "CON"); }

// Settings are written as fields are read, so after an error port and line may be partly filled:
// "COM1:9600,X,8,1" fails with speed already 9600.
int ParseSerialOpenText(std::string_view text, int* port, SerialLineSettings* line) {
  *line = SerialLineSettings{};
  if (text.size() < 4 || text.substr(0, 3) != "COM") return kErrBadFileName;
  if (text[3] < '0' || text[3] > '9') return kErrBadFileName;
  *port = text[3] - '0';
  if (*port != 1 && *port != 2) return kErrDeviceUnavailable;
  if (text.size() == 4) return 0;
  if (text[4] != ':') return kErrBadFileName;
  std::string_view rest = text.substr(5);
  if (TrimBlanks(rest).empty()) return 0;  // the short form: the port's own settings

  std::vector<std::string_view> fields = SplitCommas(rest);
  size_t i = 0;
  // Speed, parity, data bits, stop bits, each may be left empty.
  for (; i < fields.size() && i < 4; ++i) {
    std::string_view f = TrimBlanks(fields[i]);
    // Options may start before all four positions are used. In "COM1:1200,BIN,CS300" i stops at 1,
    // and the loop below picks up from BIN.
    if (IsOptionField(f)) break;
    if (f.empty()) continue;
    switch (i) {
      case 0:
        line->speed = Number(f);
        if (line->speed <= 0) return kErrBadFileName;
        break;
      case 1:
        if (f.size() != 1 || std::string_view("NEOSM").find(f[0]) == std::string_view::npos)
          return kErrBadFileName;
        line->parity = f[0];
        break;
      case 2:
        if (f.size() != 1 || f[0] < '5' || f[0] > '8') return kErrBadFileName;
        line->dataBits = f[0] - '0';
        break;
      case 3:
        if (f != "1" && f != "2") return kErrBadFileName;
        line->stopBits = f[0] - '0';
        break;
    }
  }
  for (; i < fields.size(); ++i) {
    std::string_view f = TrimBlanks(fields[i]);
    if (f.empty()) continue;
    if (!ApplyOption(f, line)) return kErrBadFileName;
  }
  return 0;
}

DeviceTarget PrinterPortTarget(Host& host, int port) {
  DeviceTarget t;
  t.name = "LPT" + std::to_string(port);
  const char* where = host.Getenv(t.name.c_str());
  // A variable set to an empty string counts as unset.
  t.fromVariable = where && *where;
  if (where && *where == '|') {
    t.kind = DeviceKind::kCommand;
    t.where = where + 1;
  } else if (where && *where) {
    t.kind = DeviceKind::kHostPath;
    t.where = where;
  } else {
    t.kind = DeviceKind::kPrinterNode;
    // Ports count from 1 but nodes from 0: LPT3 tries /dev/usb/lp2, then /dev/lp2.
    std::string usb = "/dev/usb/lp" + std::to_string(port - 1);
    t.where = HostPathExists(usb) ? usb : "/dev/lp" + std::to_string(port - 1);
  }
  return t;
}

DeviceTarget SerialPortTarget(Host& host, int port) {
  DeviceTarget t;
  t.kind = DeviceKind::kSerial;
  t.name = "COM" + std::to_string(port);
  const char* where = host.Getenv(t.name.c_str());
  t.fromVariable = where && *where;
  t.where = t.fromVariable ? where : "/dev/ttyS" + std::to_string(port - 1);
  return t;
}

DeviceTarget ResolveDevice(RunState& s) {
  const std::string& openText = s.settings.OutFile;
  DeviceTarget t;
  if (NamesSerialPort(openText)) {
    t.kind = DeviceKind::kSerial;
    int port = 0;
    t.error = ParseSerialOpenText(openText, &port, &t.line);
    if (t.error) return t;
    // SerialPortTarget returns a fresh target with default line settings, so the parsed ones are
    // carried across the assignment.
    SerialLineSettings line = t.line;
    t = SerialPortTarget(s.host, port);
    t.line = line;
    return t;
  }
  // 0 means no printer port, so "LPT4:" falls through and becomes a disk file.
  if (int port = PrinterPort(openText)) return PrinterPortTarget(s.host, port);
  if (IsConsoleOpenText(openText)) {
    t.kind = DeviceKind::kConsole;
    t.where = std::string(texts::kStandardOutput);  // named by a failed open
    return t;
  }
  if (IsDeviceName(openText, "NUL")) {
    t.kind = DeviceKind::kNull;
    t.where = "/dev/null";
    return t;
  }
  // A new file gets the spelling typed; the option itself is upper-cased.
  const std::string& typed = s.settings.OutFileTyped;
  t.kind = DeviceKind::kDiskFile;
  // The typed text is used only if it upper-cases to the open text; typed "LPT1:" against
  // "OUT.PRN" does not, so "OUT.PRN" stands.
  t.where = Upper(typed) == openText ? typed : openText;
  return t;
}

std::string OpenFailureRow(const DeviceTarget& t, std::string_view reason) {
  // A text refused by the parser has no path to show, so the accepted forms are listed and the
  // reason is dropped.
  if (t.kind == DeviceKind::kSerial && t.error) return std::string(texts::kSerialPortForms);
  std::string row(texts::kTried);
  // The bar was cut from where for a command, so it is put back to show the variable's value as
  // set.
  if (t.fromVariable) row += t.name + "=" + (t.kind == DeviceKind::kCommand ? "|" : "");
  row += t.kind == DeviceKind::kDiskFile ? DisplayPath(t.where) : t.where;
  if (!reason.empty()) {
    row += texts::kReasonSeparator;
    row += reason;
  }
  // A port's target comes from its variable or the default node: either can
  // be changed without retyping the run.
  if (!t.name.empty()) {
    row += texts::kChooseAnotherOpen;
    row += t.name;
    row += texts::kChooseAnotherClose;
  } else {
    row += '.';
  }
  return row;
}

}  // namespace vorlane
