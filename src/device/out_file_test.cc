/*
 * Checks how output names are recognised and rewritten. One table holds names that must be
 * accepted silently with their open text, another holds serial forms that must end the run after
 * naming the bad field and showing the format table. A last test asks NamesSerialPort directly, as
 * it decides whether a name is a port or a file.
 */
#include "device/out_file.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"

namespace vorlane {
namespace {

// Spelled out here instead of taken from the program's texts, so a change to the serial options
// fails the tests.
const std::string kOptions = ",BIN,RB512,TB512,CD5000,CS5000,DS5000,OP10000";

TEST(NormaliseOutFile, AcceptedFormsBecomeTheirOpenText) {
  struct Case {
    const char* outFile;
    std::string open;
  };
  // "COM1-9600N81" and "COM1: 300N81" come out with a colon and without the blank. The file names
  // beginning with COM have 11 or 12 characters, within the length that is parsed, so it is
  // NamesSerialPort alone that keeps them from being read as line settings.
  const Case cases[] = {
      {"LPT1:", "LPT1:BIN"},
      {"LPT2:", "LPT2:BIN"},
      {"LPT3:", "LPT3:BIN"},
      {"LPT1", "LPT1"},
      {"LPT4:", "LPT4:"},
      {"COM1:9600N81", "COM1:9600,N,8,1" + kOptions},
      {"COM2:75E72", "COM2:75,E,7,2" + kOptions},
      {"COM1-9600N81", "COM1:9600,N,8,1" + kOptions},
      {"COM1: 300N81", "COM1:300,N,8,1" + kOptions},
      {"COM2:1200M52", "COM2:1200,M,5,2" + kOptions},
      {"COM1:110 S61", "COM1:110,S,6,1" + kOptions},
      {"COM1:19200N81", "COM1:19200N81"},  // 13 characters: not parsed
      {"COM1:", "COM1:"},
      {"OUT.PRN", "OUT.PRN"},
      // A name that only begins with COM is a file, whatever its length.
      {"COMMAND.TXT", "COMMAND.TXT"},
      {"COMBINED.PRN", "COMBINED.PRN"},
      {"COMPANY.TXT", "COMPANY.TXT"},
      {"COM1.TXT9600", "COM1.TXT9600"},
      {"COMX:9600N81", "COMX:9600N81"},
      {"COM12:9600N8", "COM12:9600N8"},
      {"\\TMP\\X.PRN", "\\TMP\\X.PRN"},
  };
  for (const Case& c : cases) {
    FakeHost host;
    RunState s(host);
    s.settings.OutFile = c.outFile;
    NormaliseOutFile(s);
    EXPECT_EQ(s.settings.OutFile, c.open) << c.outFile;
    EXPECT_EQ(host.Screenshot(), "") << c.outFile;
  }
}

TEST(NormaliseOutFile, InvalidSerialFormsShowTheFieldAndTheFormat) {
  // The part of the screen shared by all rows; the line naming the field is put before it in the
  // comparison.
  const std::string table =
      "*** Output-device invalid! ***\a\n"
      "\n"
      "Format...       (ie, COM1:9600N81)\n"
      "\n"
      "COM#:SpeedParityData-BitsStop-Bits\n"
      "COM1: 9600     N        8        1\n"
      "COM2: 4800     E        7        2\n"
      "      2400     O        6\n"
      "      1800     S        5\n"
      "      1200     M\n"
      "       600\n"
      "       300\n"
      "       150\n"
      "       110\n"
      "        75\n";
  struct Case {
    const char* outFile;
    const char* field;
  };
  // "COM1:  N81" has two blanks for a speed, which are trimmed to nothing and shown as <>. "0600"
  // has a valid length but is no entry of the speed list.
  const Case cases[] = {
      {"COM3:9600N81", "Port<3> is invalid!"},
      {"COM0-9600N81", "Port<0> is invalid!"},
      {"COM1:960N81", "Speed <960> invalid!"},
      {"COM1:96N81", "Speed <96> invalid!"},
      {"COM1:  N81", "Speed <> invalid!"},
      {"COM1:0600N81", "Speed <0600> invalid!"},
      {"COM1:9600X81", "Parity <X> invalid!"},
      {"COM1:9600N91", "Data-bits <9> invalid!"},
      {"COM1:9600N80", "Stop-bits <0> invalid!"},
      {"COM3:96X90", "Port<3> is invalid!"},  // only the first failing field
  };
  for (const Case& c : cases) {
    FakeHost host;
    RunState s(host);
    s.settings.OutFile = c.outFile;
    int status = -1;
    try {
      NormaliseOutFile(s);
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(status, 255) << c.outFile;
    EXPECT_EQ(host.Screenshot(), std::string(c.field) + "\n" + table) << c.outFile;
  }
}

TEST(NamesSerialPort, ComADigitAndASeparatorOrNothing) {
  for (const char* port : {"COM1", "COM1:", "COM2:9600N81", "COM1-9600N81", "COM1 9600N81",
                           "COM3:9600N81", "COM1:19200,N,8,1", "COM9", "COM1,9600"})
    EXPECT_TRUE(NamesSerialPort(port)) << port;
  for (const char* file : {"COM", "COMMAND.TXT", "COMPILE-ERRORS.TXT", "COMBINED.PRN", "COM1.TXT",
                           "COM1X", "COM12", "COMX:9600N81", "COM", "", "LPT1:", "XCOM1:"})
    EXPECT_FALSE(NamesSerialPort(file)) << file;
}

}  // namespace
}  // namespace vorlane
