/*
 * Drives a real DeviceSideSink over a fake host and checks what reaches the channel, the leaf
 * files and the console. The channel in the RunState is swapped for a write log or a memory sink,
 * so the tests can tell how the bytes were split as well as what they were.
 */
#include "device/device_side_sink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/fake_host.h"
#include "host/scratch_dir_test.h"
#include "leaf/leaf_file.h"

namespace vorlane {
namespace {

// Records each write to the channel.
class WriteLog : public OutputSink {
 public:
  explicit WriteLog(std::vector<std::string>* writes) : writes_(writes) {}
  int Write(std::string_view bytes) override {
    // The view is copied into a string of its own, so the log stays valid after the sink returns.
    writes_->emplace_back(bytes);
    return 0;
  }
  int Close() override { return 0; }

 private:
  std::vector<std::string>* writes_;
};

class DeviceSideSinkTest : public ScratchDir {
 protected:
  // Declaration order matters: s takes the host and sink takes s, so each must be built before the
  // next.
  FakeHost host;
  RunState s{host};
  DeviceSideSink sink{s};
};

TEST_F(DeviceSideSinkTest, SerialDeviceGetsSingleBytesOtherChannelsWholeSides) {
  const std::string side = "[2]\r\none\r\ntwo\r\n\f";
  for (int serial = 0; serial <= 1; ++serial) {
    std::vector<std::string> writes;
    s.output.channel = std::make_unique<WriteLog>(&writes);
    s.output.SerialDevice = serial;
    sink.Side(1, 2, true, side);
    sink.Side(2, 1, false, "");  // a leaf outside the range: nothing at all
    std::string all;
    for (const std::string& w : writes) all += w;
    EXPECT_EQ(all, side) << serial;
    if (serial) {
      // The side is 16 bytes long, so a serial device sees 16 writes and the empty side adds none.
      EXPECT_EQ(writes.size(), side.size());
    } else {
      EXPECT_EQ(writes.size(), 1u);
    }
  }
}

TEST_F(DeviceSideSinkTest, IsolateLeavesOpensALeafFileForEverySide) {
  s.settings.IsolateLeaves = 1;
  s.output.SerialDevice = 1;  // a leaf file is no serial line: written whole
  std::string device;
  s.output.channel = MakeMemorySink(&device);
  sink.Side(1, 1, false, "");
  sink.Side(1, 2, false, "");
  sink.Side(2, 1, true, "front\r\n");
  sink.Side(2, 2, true, "back\r\n\f");
  s.output.channel.reset();  // closes the last leaf file
  // The first leaf file replaces the memory sink before any byte is written, so it stays empty.
  EXPECT_EQ(device, "");
  EXPECT_TRUE(Exists(LeafFileName(1, 1)));  // the sides of an unselected leaf: empty files
  EXPECT_EQ(Read(LeafFileName(1, 2)), "");
  EXPECT_EQ(Read(LeafFileName(2, 1)), "front\r\n");
  EXPECT_EQ(Read(LeafFileName(2, 2)), "back\r\n\f");
  EXPECT_EQ(s.leafFiles.LastLeaf, 2);
  EXPECT_TRUE(LeafHasFiles(s, 1));
  EXPECT_TRUE(LeafHasFiles(s, 2));
}

TEST_F(DeviceSideSinkTest, OccupiedCellIsReportedWhereTheCursorStands) {
  // Leaves the cursor in mid-row: the report must follow without a line break.
  s.con.Write("ab");
  sink.OccupiedCell(1, 11, 2, "09:05:07");
  EXPECT_EQ(host.Screenshot(), "ab*** OupAry$(1,11,2) is NOT empty! ***<09:05:07>\n");
}

}  // namespace
}  // namespace vorlane
