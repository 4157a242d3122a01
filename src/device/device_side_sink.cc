/*
 * Passes each finished side to the output channel, whole or byte by byte, after opening a leaf
 * file for it when leaves are isolated, and prints occupied-cell reports on the console.
 */
#include "device/device_side_sink.h"

#include <string>

#include "device/output_device.h"
#include "leaf/leaf_file.h"
#include "run/texts.h"

namespace vorlane {

void DeviceSideSink::Side(long leaf, int side, bool, std::string_view bytes) {
  RunState& s = s_;
  if (s.settings.IsolateLeaves) {
    // Opened before the empty check below, so a side with no bytes still gets its file.
    OpenLeafChannel(s, LeafFileName(leaf, side));
    s.leafFiles.LastLeaf = leaf;
    NoteLeafFileOpened(s, leaf);
  }
  if (bytes.empty()) return;
  // A leaf file is written whole even when the device is serial.
  if (s.output.SerialDevice && !s.settings.IsolateLeaves) {
    // The printer may stop us after any byte.
    for (size_t i = 0; i < bytes.size(); ++i) {
      FlowControlWait(s);
      WriteOutput(s, bytes.substr(i, 1));
    }
    return;
  }
  FlowControlWait(s);
  WriteOutput(s, bytes);
}

void DeviceSideSink::OccupiedCell(int side, int row, int column, std::string_view cell) {
  Console& con = s_.con;
  con.Write(std::string(texts::kOccupiedCellOpen) + std::to_string(side) + "," +
            std::to_string(row) + "," + std::to_string(column) +
            std::string(texts::kOccupiedCellClose));
  con.WriteLine("<" + std::string(cell) + ">");
}

}  // namespace vorlane
