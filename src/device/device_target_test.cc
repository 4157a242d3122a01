/*
 * Checks in tables the steps from an open text to a message: parsing a serial text, resolving
 * OutFile to a target, and wording the row after a failed open. Environment variables come from
 * the fake host's map, so ports can be redirected without touching the machine; the default
 * printer nodes still depend on which files exist on it.
 */
#include "device/device_target.h"

#include <gtest/gtest.h>

#include <map>

#include "host/fake_host.h"
#include "host/file_system.h"

namespace vorlane {
namespace {

// Both outcomes share one table: a row with an error needs just its text and number, the other
// expectations falling back to 0.
TEST(ParseSerialOpenText, ReadsLineSettingsAndOptions) {
  struct Case {
    const char* text;
    int error = 0, port = 0;
    long speed = 0;
    char parity = 0;
    int data = 0, stop = 0, cts = 0, dsr = 0, dcd = 0, open = 0, transmit = 0;
  };
  // In rows that read well, 0 means the field was left at its default, while transmit is 512
  // unless TB gives another size. Error 68 is for a digit that names no usable port, as in COM3,
  // and 64 for text that cannot be read.
  const Case cases[] = {
      {"COM1:9600,N,8,1,BIN,RB512,TB512,CD5000,CS5000,DS5000,OP10000", 0, 1, 9600, 'N', 8, 1,
       5000, 5000, 5000, 10000, 512},
      {"COM2:75,E,7,2,BIN,RB512,TB512,CD5000,CS5000,DS5000,OP10000", 0, 2, 75, 'E', 7, 2, 5000,
       5000, 5000, 10000, 512},
      // The short forms keep the port's settings and watch no line.
      {"COM1:", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 512},
      {"COM2", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 512},
      // Longer than the checked form: still opened when it reads well.
      {"COM1:19200,M,5,2,TB64", 0, 1, 19200, 'M', 5, 2, 0, 0, 0, 0, 64},
      {"COM1:,,,2", 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 512},
      {"COM1:1200,BIN,CS300", 0, 1, 1200, 0, 0, 0, 300, 0, 0, 0, 512},
      {"COM3:", 68},
      {"COMPANY", 64},
      {"COM", 64},
      {"COM1-9600", 64},
      {"COM1:19200N81", 64},
      {"COM1:9600,X,8,1", 64},
      {"COM1:9600,N,9,1", 64},
      {"COM1:9600,N,8,3", 64},
      {"COM1:9600,N,8,1,XYZ", 64},
      {"COM1:9600,N,8,1,CSX", 64},
  };
  for (const Case& c : cases) {
    int port = 0;
    SerialLineSettings line;
    EXPECT_EQ(ParseSerialOpenText(c.text, &port, &line), c.error) << c.text;
    // After an error port and line may be half written, so their values are not compared.
    if (c.error) continue;
    EXPECT_EQ(port, c.port) << c.text;
    EXPECT_EQ(line.speed, c.speed) << c.text;
    EXPECT_EQ(line.parity, c.parity) << c.text;
    EXPECT_EQ(line.dataBits, c.data) << c.text;
    EXPECT_EQ(line.stopBits, c.stop) << c.text;
    EXPECT_EQ(line.ctsTimeout, c.cts) << c.text;
    EXPECT_EQ(line.dsrTimeout, c.dsr) << c.text;
    EXPECT_EQ(line.dcdTimeout, c.dcd) << c.text;
    EXPECT_EQ(line.openTimeout, c.open) << c.text;
    EXPECT_EQ(line.transmitBuffer, c.transmit) << c.text;
  }
}

TEST(ResolveDevice, MapsOpenTextsOntoHostTargets) {
  // Which node exists depends on the machine running the test, so the expected one for port 3
  // follows the same preference, the USB node first.
  const std::string lp2 = PathExists("/dev/usb/lp2") ? "/dev/usb/lp2" : "/dev/lp2";
  struct Case {
    const char* outFile;
    const char* typed;
    std::map<std::string, std::string> env;
    DeviceKind kind;
    std::string where, name;
  };
  // The LPT1 row with an empty variable must give the default node, and the LPT3 row must ignore
  // LPT1's variable. LPT4: is no port and stays a file name.
  const Case cases[] = {
      {"LPT1:BIN", "LPT1:", {{"LPT1", "|lp -d laser -o raw"}}, DeviceKind::kCommand,
       "lp -d laser -o raw", "LPT1"},
      {"LPT2:BIN", "LPT2:", {{"LPT2", "/tmp/printer"}}, DeviceKind::kHostPath, "/tmp/printer", "LPT2"},
      {"PRN", "prn", {{"LPT1", "/tmp/p1"}}, DeviceKind::kHostPath, "/tmp/p1", "LPT1"},
      {"LPT3", "lpt3", {{"LPT1", "/tmp/p1"}}, DeviceKind::kPrinterNode, lp2, "LPT3"},
      {"LPT1:BIN", "LPT1:", {{"LPT1", ""}}, DeviceKind::kPrinterNode,
       PathExists("/dev/usb/lp0") ? "/dev/usb/lp0" : "/dev/lp0", "LPT1"},
      {"LPT4:", "lpt4:", {}, DeviceKind::kDiskFile, "lpt4:", ""},
      {"CON", "con", {}, DeviceKind::kConsole, "standard output", ""},
      {"CON:", "con:", {}, DeviceKind::kConsole, "standard output", ""},
      {"NUL", "Nul", {}, DeviceKind::kNull, "/dev/null", ""},
      {"CONFIG.TXT", "Config.txt", {}, DeviceKind::kDiskFile, "Config.txt", ""},
      {"\\TMP\\OUT.PRN", "\\tmp\\Out.prn", {}, DeviceKind::kDiskFile, "\\tmp\\Out.prn", ""},
      // Until the typed spelling is known, the upper-case text is used.
      {"OUT.PRN", "LPT1:", {}, DeviceKind::kDiskFile, "OUT.PRN", ""},
      {"COM2:9600,N,8,1,BIN", "com2:9600n81", {{"COM2", "/dev/pts/7"}}, DeviceKind::kSerial,
       "/dev/pts/7", "COM2"},
      {"COM1:", "com1:", {{"COM2", "/dev/pts/7"}}, DeviceKind::kSerial, "/dev/ttyS0", "COM1"},
  };
  for (const Case& c : cases) {
    // A new host and state for each row, so no variable from one case reaches the next.
    FakeHost host;
    host.env = c.env;
    RunState s(host);
    s.settings.OutFile = c.outFile;
    s.settings.OutFileTyped = c.typed;
    DeviceTarget t = ResolveDevice(s);
    EXPECT_EQ(t.kind, c.kind) << c.outFile;
    EXPECT_EQ(t.where, c.where) << c.outFile;
    EXPECT_EQ(t.name, c.name) << c.outFile;
    EXPECT_EQ(t.error, 0) << c.outFile;
  }
}

TEST(OpenFailureRow, NamesTheTargetTheReasonAndForAPortHowToChooseAnother) {
  auto target = [](DeviceKind kind, std::string where, std::string name, bool fromVariable) {
    DeviceTarget t;
    t.kind = kind;
    t.where = std::move(where);
    t.name = std::move(name);
    t.fromVariable = fromVariable;
    return t;
  };
  // As ResolveDevice leaves it for a refused serial text: kind and error set, where and name
  // empty.
  DeviceTarget badSerial;
  badSerial.kind = DeviceKind::kSerial;
  badSerial.error = 64;
  struct Case {
    DeviceTarget t;
    const char* reason;
    const char* row;
  };
  // A port name brings the hint on choosing another; a disk file has none and ends in a full stop.
  // An empty reason leaves out the colon, and the bad serial text ignores its reason altogether.
  const Case cases[] = {
      {target(DeviceKind::kPrinterNode, "/dev/usb/lp0", "LPT1", false), "No such device",
       "Tried /dev/usb/lp0: No such device; /OF or LPT1=... chooses another."},
      {target(DeviceKind::kHostPath, "/srv/gone/p.prn", "LPT2", true), "No such file or directory",
       "Tried LPT2=/srv/gone/p.prn: No such file or directory; /OF or LPT2=... chooses another."},
      {target(DeviceKind::kSerial, "/dev/ttyS1", "COM2", false), "",
       "Tried /dev/ttyS1; /OF or COM2=... chooses another."},
      {target(DeviceKind::kDiskFile, "nope\\Out.prn", "", false), "No such file or directory",
       "Tried nope/Out.prn: No such file or directory."},
      {badSerial, "whatever",
       "Write a serial port as COM1:, COM1:9600N81 or COM1:19200,N,8,1 (COM1 or COM2)."},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenFailureRow(c.t, c.reason), c.row);
}

}  // namespace
}  // namespace vorlane
