/*
 * Checks the serial port against a pseudo-terminal, whose master end the test reads and writes as
 * the device would. Settings are verified by reading the terminal state back through a second
 * slave descriptor, and data by comparing bytes at both ends. The raw-mode and overdue-line rules
 * are also tested as plain functions on tables of cases, without a device.
 */
#include "host/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace vorlane {
namespace {

// A pseudo-terminal standing in for a serial printer: the test is the printer.
class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slave can be opened only after grantpt and unlockpt.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = ::ptsname(master_);
    // Held open so the slave's settings can be read and survive our closes.
    peek_ = ::open(slave_.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(peek_, 0);
  }
  void TearDown() override {
    ::close(peek_);
    ::close(master_);
  }
  std::unique_ptr<SerialLine> Open(const SerialLineSettings& settings) {
    // Neither is 0 at the start, so the checks below show that a successful open writes both.
    int error = -1, code = -1;
    auto port = OpenSerialPort(slave_, "COM1", settings, nullptr, &error, &code);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(code, 0);
    return port;
  }
  // Gathers output that may arrive in pieces. After 2 s without data it returns what it has, so
  // lost bytes fail the comparison instead of hanging the test.
  std::string ReadMaster(size_t n) {
    std::string got;
    while (got.size() < n) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      char buf[256];
      ssize_t r = ::read(master_, buf, sizeof buf);
      if (r <= 0) break;
      got.append(buf, static_cast<size_t>(r));
    }
    return got;
  }
  int master_ = -1, peek_ = -1;
  std::string slave_;
};

TEST(SetRawLine, TakesTheLineSettingsGivenAndKeepsTheOthers) {
  termios before{};
  // Starts with flow control, translation and echo on, and with unusual line settings, so that
  // both what is cleared and what is kept show up.
  before.c_cflag = CS6 | PARENB | PARODD | CRTSCTS;
  ::cfsetospeed(&before, B1200);
  ::cfsetispeed(&before, B1200);
  before.c_iflag = IXON | IXOFF | ICRNL;
  before.c_oflag = OPOST;
  before.c_lflag = ICANON | ECHO | ISIG;
  struct Case {
    long speed;
    char parity;
    int data, stop;
    speed_t expectSpeed;
    tcflag_t expectBits;  // size, parity and stop bits
  };
  const Case cases[] = {
      {9600, 'N', 8, 1, B9600, CS8},
      {2400, 'E', 7, 2, B2400, CS7 | PARENB | CSTOPB},
      {300, 'O', 5, 1, B300, CS5 | PARENB | PARODD},
      {75, 'S', 7, 1, B75, CS7 | PARENB | CMSPAR},
      {110, 'M', 8, 2, B110, CS8 | PARENB | CMSPAR | PARODD | CSTOPB},
      {0, 0, 0, 0, B1200, CS6 | PARENB | PARODD},  // the short form
      {0, 0, 0, 2, B1200, CS6 | PARENB | PARODD | CSTOPB},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so no setting carries over from the one before.
    termios t = before;
    SerialLineSettings s;
    s.speed = c.speed;
    s.parity = c.parity;
    s.dataBits = c.data;
    s.stopBits = c.stop;
    ASSERT_TRUE(SetRawLine(t, s)) << c.speed;
    EXPECT_EQ(::cfgetospeed(&t), c.expectSpeed) << c.speed;
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.expectBits) << c.speed;
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  }
  termios t = before;
  SerialLineSettings odd;
  // A rate missing from the speed table must be refused, not rounded to a near one.
  odd.speed = 12345;
  EXPECT_FALSE(SetRawLine(t, odd));
}

// A pseudo-terminal forces 8 bits without parity; speed and stop bits stay.
TEST_F(PtyTest, OpenSetsThePortRaw) {
  SerialLineSettings settings;
  settings.speed = 2400;
  settings.parity = 'E';
  settings.dataBits = 7;
  settings.stopBits = 2;
  auto port = Open(settings);
  ASSERT_TRUE(port);
  termios t{};
  // Both slave descriptors share one terminal state, so peek_ sees what the open applied.
  ASSERT_EQ(::tcgetattr(peek_, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), B2400);
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(port->Close(), 0);
}

TEST_F(PtyTest, BytesGoOutUnchangedAndReceivedBytesAreReadSingly) {
  // Sent before the open (to a raw line, so it is input): stale, and dropped.
  termios raw{};
  ASSERT_EQ(::tcgetattr(peek_, &raw), 0);
  ::cfmakeraw(&raw);
  // In the default mode the X-Off byte could be taken as flow control, or held back until a line
  // end, and never count as input.
  ASSERT_EQ(::tcsetattr(peek_, TCSANOW, &raw), 0);
  ASSERT_EQ(::write(master_, "\x13", 1), 1);
  pollfd landed{peek_, POLLIN, 0};
  // Waits for the byte to reach the slave; if it landed after the flush in the open, it would be
  // counted as received below.
  ASSERT_EQ(::poll(&landed, 1, 2000), 1);
  SerialLineSettings settings;
  // Long limits on purpose: were the lines waited for, the write would take 5 s and miss the
  // one-second bound.
  settings.ctsTimeout = settings.dsrTimeout = settings.dcdTimeout = 5000;
  auto port = Open(settings);
  ASSERT_TRUE(port);
  EXPECT_EQ(port->ReceivedCount(), 0);

  // A pseudo-terminal reports no modem lines, so nothing is waited for.
  auto start = std::chrono::steady_clock::now();
  // The length is given because the text ends in a zero byte, which must go out too.
  ASSERT_EQ(port->Write(std::string("\rline\n\f\0", 8)), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(ReadMaster(8), std::string("\rline\n\f\0", 8));

  ASSERT_EQ(::write(master_, "\x13q\x11", 3), 3);
  EXPECT_TRUE(port->WaitReceived(2000));
  // WaitReceived is true from the first byte on, so allow up to a second (100 times 10 ms) for all
  // three.
  for (int i = 0; i < 100 && port->ReceivedCount() < 3; ++i) ::poll(nullptr, 0, 10);
  EXPECT_EQ(port->ReceivedCount(), 3);
  EXPECT_EQ(port->ReadByte(), 0x13);
  EXPECT_EQ(port->ReadByte(), 'q');
  EXPECT_EQ(port->ReadByte(), 0x11);
  EXPECT_EQ(port->ReadByte(), -1);
  EXPECT_FALSE(port->WaitReceived(10));
  EXPECT_EQ(port->Close(), 0);
}

TEST(SerialPort, MissingPortFailsToOpen) {
  // code starts at -1 so that the 0 proves a failed open sets it as well.
  int error = 0, code = -1;
  EXPECT_FALSE(OpenSerialPort("/nonexistent-dir/ttyS9", "COM1", SerialLineSettings{}, nullptr,
                              &error, &code));
  EXPECT_EQ(error, 76);
  EXPECT_EQ(code, 0);
}

TEST(OverdueLine, FirstWatchedLineAbsentPastItsTimeOut) {
  SerialLineSettings s;
  s.ctsTimeout = 5000;
  s.dsrTimeout = 5000;
  s.dcdTimeout = 2000;
  struct Case {
    bool cts, dsr, dcd;
    long ms;
    int code;
  };
  // 4999 and 5000 ms test the edge: reaching the limit already counts. In the last row CTS is
  // absent too but within its 5000 ms, so DCD, past its 2000, is reported.
  const Case cases[] = {
      {true, true, true, 99999, 0},  {false, true, true, 4999, 0},
      {false, true, true, 5000, 128}, {true, false, true, 5000, 129},
      {true, true, false, 2000, 130}, {false, false, false, 6000, 128},
      {false, true, false, 3000, 130},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OverdueLine(ModemLines{c.cts, c.dsr, c.dcd}, s, c.ms), c.code)
        << c.cts << c.dsr << c.dcd << " " << c.ms;
  }
  // With the default limits of 0 no line is watched, so absence never becomes overdue.
  SerialLineSettings unwatched;
  EXPECT_EQ(OverdueLine(ModemLines{}, unwatched, 99999), 0);
}

}  // namespace
}  // namespace vorlane
