/*
 * Rewrites the output name the user gave into the text the device is opened with. NormaliseOutFile
 * hands it to OpenTextFor, which completes the three printer ports, takes apart a compact serial
 * form and passes other names through unchanged. A bad serial field comes back as a message line;
 * NormaliseOutFile then prints it with the format table and ends the run.
 */
#include "device/out_file.h"

#include "run/console.h"
#include "run/texts.h"
#include "run/blanks.h"

namespace vorlane {
namespace {

std::string Field(std::string_view open, std::string_view value, std::string_view close) {
  return std::string(open) + std::string(value) + std::string(close);
}

// A speed is valid only as a whole entry of the list: 96 finds " 9600" but is
// not 9600.
bool ValidSpeed(std::string_view speed) {
  std::string_view list = texts::kSpeedList;
  size_t p = list.find(" " + std::string(speed));
  if (p == std::string_view::npos) return false;
  std::string entry;
  // Five characters hold the leading blank and up to four digits. A shorter speed needs blanks
  // after it in the list, or digits of the next entry would be joined to it and the comparison
  // would fail.
  for (char c : list.substr(p, 5)) {
    if (c != ' ') entry += c;
  }
  return entry == speed;
}

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool NamesSerialPort(std::string_view text) {
  // The length test comes first because text[3] is read in the same condition.
  if (text.size() < 4 || text.substr(0, 3) != "COM" || text[3] < '0' || text[3] > '9') return false;
  return text.size() == 4 || (!IsLetterOrDigit(text[4]) && text[4] != '.');
}

std::string OpenTextFor(std::string_view out, std::string* fieldLine) {
  if (out == "LPT1:" || out == "LPT2:" || out == "LPT3:") return std::string(out) + "BIN";
  size_t L = out.size();
  // Five characters of port and separator and three of parity, data and stop bits leave two to
  // four for the speed: "COM1:9600N81" has L = 12, so the speed is the 4 characters from position
  // 5. Other lengths pass through as typed.
  if (L < 10 || L > 12 || !NamesSerialPort(out)) return std::string(out);

  std::string_view port = out.substr(3, 1);
  std::string_view speed = TrimBlanks(out.substr(5, L - 3 - 5));
  std::string_view parity = out.substr(L - 3, 1);
  std::string_view data = out.substr(L - 2, 1);
  std::string_view stop = out.substr(L - 1, 1);
  // The fields are tested from left to right and the first bad one is reported alone.
  if (port != "1" && port != "2") {
    *fieldLine = Field(texts::kPortOpen, port, texts::kPortClose);
  } else if (!ValidSpeed(speed)) {
    *fieldLine = Field(texts::kSpeedOpen, speed, texts::kFieldClose);
  } else if (std::string_view("NEOSM").find(parity) == std::string_view::npos) {
    *fieldLine = Field(texts::kParityOpen, parity, texts::kFieldClose);
  } else if (std::string_view("8765").find(data) == std::string_view::npos) {
    *fieldLine = Field(texts::kDataBitsOpen, data, texts::kFieldClose);
  } else if (stop != "2" && stop != "1") {
    *fieldLine = Field(texts::kStopBitsOpen, stop, texts::kFieldClose);
  } else {
    std::string open = "COM" + std::string(port) + ":" + std::string(speed) + "," +
                       std::string(parity) + "," + std::string(data) + "," + std::string(stop);
    StripTrailingBlanks(open);
    return open + std::string(texts::kSerialOptions);
  }
  return {};
}

void NormaliseOutFile(RunState& s) {
  std::string fieldLine;
  std::string open = OpenTextFor(s.settings.OutFile, &fieldLine);
  // An accepted name leaves fieldLine untouched, so empty means success; OutFile keeps its old
  // text otherwise.
  if (fieldLine.empty()) {
    s.settings.OutFile = open;
    return;
  }
  s.con.WriteLine(fieldLine);
  ClearLine(s);
  s.con.Write(texts::kOutputDeviceInvalid);
  s.con.Write("\a");
  s.con.NewLine();
  for (std::string_view row : texts::kFormatRows) s.con.WriteLine(row);
  ExitProgram(s, 255);
}

}  // namespace vorlane
