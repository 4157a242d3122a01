/*
 * Builds the text rows that show where the ports print, which shell is used and where the manual
 * lies. MachineRows gets the port targets and the variables from the host, PortRow and PathState
 * turn a target into a text and a state word, and Row lays label, text and state out in 79
 * columns. Paths are looked up anew at each call, and nothing is kept between calls.
 */
#include "options/machine_info.h"

#include "device/device_target.h"
#include "host/file_system.h"
#include "run/texts.h"

namespace vorlane {
namespace {

constexpr size_t kRowWidth = 79;    // [columns] of a screen row, as the help screen's
constexpr size_t kLabelWidth = 8;   // [columns] "LPT1:", "/SHELL" and the blanks after

// Text from outside (variables, paths) must not move the cursor or ring.
std::string Visible(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return out;
}

std::string Row(std::string_view label, std::string what, std::string_view state) {
  std::string row = "  " + std::string(label);
  row.resize(2 + kLabelWidth, ' ');
  // A state of 13 characters leaves 79 - 10 - 15 = 54 columns, with 2 blanks to keep text and
  // state apart. The subtraction is unsigned, so a state has to stay much shorter than the row.
  size_t room = kRowWidth - row.size() - (state.empty() ? 0 : state.size() + 2);
  // Done before the cut: one byte replaces one byte, so the size measured next is the size shown.
  what = Visible(what);
  if (what.size() > room) what = what.substr(0, room - texts::kInfoCut.size()) + std::string(texts::kInfoCut);
  row += what;
  if (!state.empty()) {
    row.resize(kRowWidth - state.size(), ' ');
    row += state;
  }
  return row;
}

std::string_view PathState(const std::string& path, bool created) {
  if (HostPathExists(path)) return texts::kInfoExists;
  // A printer port's variable may name a file: the first print creates it.
  size_t slash = path.rfind('/');
  // "/lp.prn" needs its own case because substr would give an empty name instead of "/";
  // "/tmp/lp.prn" gives "/tmp" and "lp.prn" gives ".".
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (created && HostPathExists(dir)) return texts::kInfoNewFile;
  return texts::kInfoMissing;
}

std::string PortRow(const DeviceTarget& t) {
  std::string label = t.name + ":";
  // The target holds the command without its bar, which is put back to show the variable as it was
  // set.
  if (t.kind == DeviceKind::kCommand) return Row(label, t.name + "=|" + t.where, texts::kInfoCommand);
  if (t.fromVariable) {
    return Row(label, t.name + "=" + t.where, PathState(t.where, t.kind == DeviceKind::kHostPath));
  }
  std::string what = t.where;
  std::string_view state = PathState(t.where, false);
  // No printer at all: both nodes the port would try.
  if (t.kind == DeviceKind::kPrinterNode && state == texts::kInfoMissing) {
    // substr(5) drops "/dev/", so the target must begin with it: /dev/lp0 is shown as
    // "/dev/usb/lp0 or /dev/lp0".
    what = "/dev/usb/" + t.where.substr(5) + std::string(texts::kInfoOr) + t.where;
  }
  return Row(label, what + " (" + t.name + std::string(texts::kInfoNotSet), state);
}

}  // namespace

std::string ManualBeside(const std::string& programPath) {
  size_t slash = programPath.rfind('/');
  if (slash == std::string::npos) return "";
  std::string bin = programPath.substr(0, slash);
  size_t up = bin.rfind('/');
  // /usr/bin gives /usr; a plain bin, from bin/vorlane, has the current directory as its prefix.
  std::string prefix = up == std::string::npos ? "." : bin.substr(0, up);
  // The order decides when several exist: the installed page wins over the one in doc.
  for (const std::string& path : {prefix + "/share/man/man1/vorlane.1.gz",
                                  prefix + "/share/man/man1/vorlane.1", prefix + "/doc/vorlane.1"}) {
    if (HostPathExists(path)) return path;
  }
  return "";
}

std::vector<std::string> MachineRows(RunState& s) {
  std::vector<std::string> rows;
  for (int port = 1; port <= 3; ++port) rows.push_back(PortRow(PrinterPortTarget(s.host, port)));
  for (int port = 1; port <= 2; ++port) rows.push_back(PortRow(SerialPortTarget(s.host, port)));

  const char* shell = s.host.Getenv("SHELL");
  std::string what = UserShell(shell);
  what += shell && *shell ? " (SHELL)" : " (SHELL" + std::string(texts::kInfoNotSet);
  rows.push_back(Row(texts::kInfoShellLabel, what, PathState(UserShell(shell), false)));

  std::string manual = ManualBeside(s.host.Start().programPath);
  // rfind with position 0 matches at the start of the path alone. A manual in one of these two
  // trees gets the by-name text, one elsewhere the by-path text.
  bool known = manual.rfind("/usr/share/man/", 0) == 0 || manual.rfind("/usr/local/share/man/", 0) == 0;
  if (manual.empty()) {
    what = std::string(texts::kInfoManualMissing);
  } else {
    what = std::string(known ? texts::kInfoManualByName : texts::kInfoManualByPath) + manual;
  }
  rows.push_back(Row(texts::kInfoManualLabel, what, ""));
  return rows;
}

}  // namespace vorlane
