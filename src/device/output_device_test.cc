/*
 * Exercises the output channel from opening to closing, with a scripted serial line in memory,
 * real files, commands and a pseudo terminal behind it. The flow control and time-out tests
 * install the scripted line directly and call FlowControlWait or WriteOutput; the others go
 * through OpenOutputDevice and often the leaf and reopen steps too. Handlers that end the run
 * throw ProgramEnd, which the fixture's Status turns into a number, and the screen text is then
 * read from the fake host.
 */
#include "device/output_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "host/fake_host.h"
#include "host/scratch_dir_test.h"
#include "host/serial_port.h"
#include "run/console.h"

namespace vorlane {
namespace {

// Counts keyboard discards and returns at once from the one-second wait, so time-out tests take no
// real time. The hook runs while the missing-line indicator is still on the screen, which lets a
// test capture it.
class TestHost : public FakeHost {
 public:
  int keyDiscards = 0;
  std::function<void()> onSecondWait;
  void DiscardWaitingKeys() override { ++keyDiscards; }
  void WaitOneSecondOrKey() override {
    if (onSecondWait) onSecondWait();
  }
};

// A serial printer in memory: scripted received bytes and write failures.
class FakeLine : public SerialLine {
 public:
  std::deque<int> incoming;
  // An empty batch stands for a wait that ended without any byte.
  std::deque<std::vector<int>> arriveOnWait;  // one batch per WaitReceived
  std::function<void()> onWait;
  std::string sent;
  int fullPolls = 0;  // TransmitFull answers true this many times
  int waits = 0;
  // Each failing Write uses up one of failures and sends nothing, so sent holds accepted bytes
  // only.
  int failures = 0, failError = 24, failCode = 128;
  std::string failName = "COM";
  bool failTimedOut = true;  // the failures are serial line time-outs

  int Write(std::string_view bytes) override {
    if (failures > 0) {
      --failures;
      code_ = failCode;
      name_ = failName;
      timedOut_ = failTimedOut;
      return failError;
    }
    sent.append(bytes);
    return 0;
  }
  int Close() override { return 0; }
  int DeviceErrorCode() const override { return code_; }
  std::string DeviceErrorName() const override { return name_; }
  bool LineTimedOut() const override { return timedOut_; }
  int ReceivedCount() override { return static_cast<int>(incoming.size()); }
  int ReadByte() override {
    if (incoming.empty()) return -1;
    int b = incoming.front();
    incoming.pop_front();
    return b;
  }
  bool WaitReceived(int) override {
    ++waits;
    // Runs before the batch is delivered, so a hook sees the screen as it is during the pause.
    if (onWait) onWait();
    if (!arriveOnWait.empty()) {
      for (int b : arriveOnWait.front()) incoming.push_back(b);
      arriveOnWait.pop_front();
    }
    return !incoming.empty();
  }
  // Counts down on each question, which lets a full buffer drain after a fixed number of polls.
  bool TransmitFull() override {
    if (fullPolls > 0) {
      --fullPolls;
      return true;
    }
    return false;
  }

 private:
  int code_ = 0;
  std::string name_;
  bool timedOut_ = false;
};

// Gives each test a scratch directory, a host and a run state whose OutFile is an already
// normalised serial text. Tests that need another device overwrite OutFile before opening.
class OutputDeviceTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    s.settings.OutFile = "COM1:9600,N,8,1,BIN";
  }

  // Runs f and returns the exit status it ended with, or -1 when it returned.
  int Status(const std::function<void()>& f) {
    // A ProgramEnd is caught here, so a test can go on to look at the screen and the files after
    // the run has ended.
    try {
      f();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }
  // Puts a scripted line on the channel without opening anything, setting the three fields
  // FlowControlWait checks before it does any work. The channel owns the line; the returned
  // pointer is valid only until the channel is closed or replaced.
  FakeLine* InstallLine() {
    auto line = std::make_unique<FakeLine>();
    FakeLine* raw = line.get();
    s.output.serial = raw;
    s.output.channel = std::move(line);
    s.output.channelIsDevice = true;
    s.output.SerialDevice = 1;
    return raw;
  }
  // Sets the upper-case option text and the typed spelling together, since messages show the first
  // while a new file is named by the second.
  void UseFile(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    s.settings.OutFile = upper;
    s.settings.OutFileTyped = name;
  }
  // Must be declared before s, which is built on it and has to be destroyed first.
  TestHost host;
  RunState s{host};
};

TEST_F(OutputDeviceTest, XOffPausesUntilXOnAndDropsEveryOtherByte) {
  FakeLine* line = InstallLine();
  line->incoming = {'a', 19};
  // The 'a' is dropped and the 19 starts the pause. The first wait brings nothing, the second an
  // 'x' and a repeated X-Off, both dropped, and the third a 'y' and the 17 that ends the pause.
  // The 'z' is left for FlowControlWait, which reads and drops it before returning, hence three
  // waits.
  line->arriveOnWait = {{}, {'x', 19}, {'y', 17, 'z'}};
  FlowControlWait(s);
  EXPECT_TRUE(line->incoming.empty());  // 'z' after the X-On is dropped too
  EXPECT_EQ(line->waits, 3);
  EXPECT_GE(host.keyDiscards, 1);  // the keyboard is served during the pause
  EXPECT_EQ(line->sent, "");
  EXPECT_EQ(host.Screenshot(), "");  // no indicator without Verbose
}

TEST_F(OutputDeviceTest, VerboseShowsXOffAtTheCursorAndErasesIt) {
  s.settings.Verbose = 1;
  FakeLine* line = InstallLine();
  line->incoming = {19};
  line->arriveOnWait = {{17}};
  std::string duringPause;
  line->onWait = [&] { duringPause = host.Screenshot(); };
  s.con.Write("abc");
  FlowControlWait(s);
  EXPECT_EQ(duringPause, "abcX-Off");
  // Columns count from 1: after "abc" the cursor stands at 4, and it is back there once the
  // indicator is erased.
  EXPECT_EQ(s.con.Column(), 4);
}

// The indicators are erased in place: the row ends as it was, and what
// follows is written where the cursor stood.
TEST_F(OutputDeviceTest, IndicatorsLeaveTheRowAsItWas) {
  s.settings.Verbose = 1;
  FakeLine* line = InstallLine();
  line->incoming = {19};
  line->arriveOnWait = {{17}};
  s.con.Write("abc");
  FlowControlWait(s);
  s.con.Write("Z");
  // One failure shows the missing-line indicator once, at the cursor after "Z"; the "Y" written
  // later must land in that same place.
  line->failures = 1;
  WriteOutput(s, "x");
  s.con.Write("Y");
  s.con.NewLine();
  EXPECT_EQ(host.Screenshot(), "abcZY\n");
  EXPECT_EQ(line->sent, "x");
}

TEST_F(OutputDeviceTest, FullTransmitBufferIsWaitedOut) {
  FakeLine* line = InstallLine();
  // Three full answers mean three waits. The first delivers 'q', which must be read and dropped
  // before the buffer is asked again.
  line->fullPolls = 3;
  line->arriveOnWait = {{'q'}};
  FlowControlWait(s);
  EXPECT_EQ(line->fullPolls, 0);
  EXPECT_TRUE(line->incoming.empty());
}

TEST_F(OutputDeviceTest, NoFlowControlOffTheSerialDevice) {
  FakeLine* line = InstallLine();
  line->incoming = {19};
  // Each half of the test switches off one condition and leaves the other on, so both are proved
  // separately. The X-Off still waiting at the end shows that neither call read from the line.
  s.output.channelIsDevice = false;  // a leaf file is being written
  FlowControlWait(s);
  s.output.channelIsDevice = true;
  s.output.SerialDevice = 0;
  FlowControlWait(s);
  EXPECT_EQ(line->incoming.size(), 1u);
}

TEST_F(OutputDeviceTest, AbortEndsAnXOffPause) {
  FakeLine* line = InstallLine();
  line->incoming = {19};
  // No X-On is ever scripted, so the abort poll at the top of the pause loop is the one way out.
  line->onWait = [&] { host.abort = true; };
  EXPECT_EQ(Status([&] { FlowControlWait(s); }), 255);
  EXPECT_EQ(host.Screenshot(), "User Abort!\n");
}

TEST_F(OutputDeviceTest, MissingSerialLineIsShownAndTheWriteRepeated) {
  const std::pair<int, std::string> lines[] = {{128, "No CTS!"}, {129, "No DSR!"}, {130, "No DCD!"}};
  for (const auto& [code, text] : lines) {
    FakeLine* line = InstallLine();
    // Two failures show the indicator twice, then the third attempt succeeds. The codes 128, 129
    // and 130 each select their own text.
    line->failures = 2;
    line->failCode = code;
    std::vector<std::string> shown;
    host.onSecondWait = [&] { shown.push_back(host.Screenshot()); };
    host.screen.clear();
    s.con.Write("ab");
    WriteOutput(s, "XYZ");
    EXPECT_EQ(line->sent, "XYZ") << code;  // repeated in full, sent once
    ASSERT_EQ(shown.size(), 2u) << code;
    EXPECT_EQ(shown[0], "ab" + text) << code;
    EXPECT_EQ(shown[1], "ab" + text + "  " + text) << code;
    EXPECT_EQ(s.con.Column(), 3) << code;
    s.con.NewLine();
  }
}

TEST_F(OutputDeviceTest, OtherWriteFailuresEndTheRun) {
  FakeLine* line = InstallLine();
  line->failures = 1;
  line->failName = "COM1";  // a time-out, but not of a serial line
  // The error number is still 24, the one that is normally waited out. LineStaysMissing also asks
  // the sink whether a serial line timed out, and this answer sends the write to OutputFailed.
  line->failTimedOut = false;
  EXPECT_EQ(Status([&] { WriteOutput(s, "x"); }), 255);
  EXPECT_EQ(host.Screenshot(),
            "*** Error on Device Output! <COM1:9600,N,8,1,BIN> ***\a\n 24=ErrNbr 0=ErrLin\n");
}

TEST_F(OutputDeviceTest, DiskFileIsEmptiedOrAppendedAndGetsCrAndInitBytes) {
  struct Case {
    int append, isolate;
    const char* expected;
  };
  // The CR and InitBytes are sent at this open only when leaves are not isolated. The escape
  // strings are split because E is a hex digit and would otherwise be read as part of \x1b.
  const Case cases[] = {
      {0, 0, "\r\x1b" "Enew"},
      {1, 0, "old\r\x1b" "Enew"},
      {1, 1, "oldnew"},  // isolate-leaves: no init bytes yet, still appended
      {0, 1, "new"},
  };
  for (const Case& c : cases) {
    std::string path = dir_ + "/out.prn";
    // Written again for every row, so that the append rows start from "old" and not from the
    // previous result.
    Put(path, "old");
    UseFile(path);
    s.settings.Append = c.append;
    s.settings.IsolateLeaves = c.isolate;
    s.control.InitBytes = "\x1b" "E";
    OpenOutputDevice(s);
    EXPECT_EQ(s.output.CurrentOpenName, s.settings.OutFile);
    EXPECT_EQ(s.output.SerialDevice, 0);
    WriteOutput(s, "new");
    CloseOutput(s);
    EXPECT_EQ(Read(path), c.expected) << c.append << c.isolate;
  }
}

TEST_F(OutputDeviceTest, ARunEndingEarlyLeavesWhatItWroteInTheFile) {
  std::string path = dir_ + "/out.prn";
  {
    TestHost h;
    RunState rs(h);
    rs.settings.OutFile = path;
    rs.settings.OutFileTyped = path;
    OpenOutputDevice(rs);
    WriteOutput(rs, "side one");
    // CloseOutput is not called: the bytes have to reach the file when rs is destroyed at the end
    // of the block, which is why the file is read outside it. The leading CR comes from the open,
    // InitBytes being empty.
    EXPECT_EQ(Status([&] { ExitProgram(rs, 255); }), 255);
  }  // the run state goes at the end of the program, channel and all
  EXPECT_EQ(Read(path), "\rside one");
}

TEST_F(OutputDeviceTest, NamesIgnoreCaseAndANewFileKeepsTheTypedSpelling) {
  Put(dir_ + "/old.prn", "");
  // The existing old.prn must be found and reused; the directory listing below would show a second
  // file if one had been created.
  UseFile(dir_ + "/OLD.PRN");
  OpenOutputDevice(s);
  CloseOutput(s);
  EXPECT_EQ(Read(dir_ + "/old.prn"), "\r");

  UseFile(dir_ + "/New.Prn");
  OpenOutputDevice(s);
  CloseOutput(s);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"New.Prn", "old.prn"}));

  // Until the typed text is known it is the default: the upper-case name.
  s.settings.OutFile = dir_ + "/THIRD.PRN";
  s.settings.OutFileTyped = "LPT1:";
  OpenOutputDevice(s);
  CloseOutput(s);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/THIRD.PRN"));
}

TEST_F(OutputDeviceTest, OpenAndWriteFailuresOfFiles) {
  struct Case {
    std::string typed;
    std::string screen;
  };
  std::string readOnly = dir_ + "/ro.prn";
  Put(readOnly, "");
  ::chmod(readOnly.c_str(), 0444);
  if (::access(readOnly.c_str(), W_OK) == 0) readOnly = "/sys/kernel/notes";  // root writes anyway
  const Case cases[] = {
      {dir_ + "/nope/out.prn",
       "*** Error on Device Open! <" + dir_ + "/NOPE/OUT.PRN> ***\a\n 76=ErrNbr 0=ErrLin\n"
       "Tried " + dir_ + "/nope/out.prn: No such file or directory.\n"},
      {readOnly, "*** Error on Device Open! <" + readOnly + "> ***\a\n 70=ErrNbr 0=ErrLin\n"
                 "Tried " + readOnly + ": Permission denied.\n"},
      {dir_, "*** Error on Device Open! <" + dir_ + "> ***\a\n 75=ErrNbr 0=ErrLin\n"
             "Tried " + dir_ + ": Is a directory.\n"},
      // Disk full shows only when the buffered bytes are written out.
      {"/dev/full", "*** Error on Device Output! </DEV/FULL> ***\a\n 61=ErrNbr 0=ErrLin\n"},
  };
  for (const Case& c : cases) {
    TestHost h;
    RunState rs(h);
    std::string upper = c.typed;
    for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    rs.settings.OutFile = upper;
    rs.settings.OutFileTyped = c.typed;
    // Open, write and close run together because the rows fail at different steps: the first three
    // at the open, /dev/full once bytes are written out.
    int status = Status([&] {
      OpenOutputDevice(rs);
      WriteOutput(rs, "text");
      CloseOutput(rs);
    });
    EXPECT_EQ(status, 255) << c.typed;
    // The messages name the option's text; compare without the case.
    std::string expected = c.screen, got = h.Screenshot();
    for (std::string* t : {&expected, &got})
      for (char& ch : *t) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(got, expected) << c.typed;
  }
}

TEST_F(OutputDeviceTest, WithAppendBothOpensOfIsolateLeavesModeKeepTheEarlierOutput) {
  std::string out = dir_ + "/out.prn";
  Put(out, "earlier run\r\n");
  UseFile(out);
  s.settings.IsolateLeaves = 1;
  s.settings.Append = 1;
  s.control.InitBytes = "\x1b" "E";
  // With leaves isolated this open writes nothing, and with Append it does not empty the file
  // either, so the earlier text is still intact at the first check.
  OpenOutputDevice(s);
  OpenLeafChannel(s, "VOR00001.$$1");
  WriteOutput(s, "side one");
  CloseOutput(s);
  EXPECT_EQ(Read(out), "earlier run\r\n");
  ReopenOutputDevice(s);
  WriteOutput(s, "side one");
  CloseOutput(s);
  // The reopen sends InitBytes and then CR, the reverse of the order used by a direct run's first
  // open.
  EXPECT_EQ(Read(out), "earlier run\r\n\x1b" "E\rside one");
}

TEST_F(OutputDeviceTest, LeafFilesTakeTheChannelAndTheDeviceIsReopenedEmptied) {
  std::string out = dir_ + "/out.prn";
  Put(out, "old");
  UseFile(out);
  s.settings.IsolateLeaves = 1;
  s.control.InitBytes = "\x1b" "E";
  OpenOutputDevice(s);
  OpenLeafChannel(s, "VOR00001.$$1");
  EXPECT_EQ(s.output.CurrentOpenName, "VOR00001.$$1");
  WriteOutput(s, "side one");
  // Opening the next leaf closes the one before it, so both files can be read after a single
  // CloseOutput.
  OpenLeafChannel(s, "VOR00001.$$2");
  WriteOutput(s, "side two");
  CloseOutput(s);
  EXPECT_EQ(Read("VOR00001.$$1"), "side one");
  EXPECT_EQ(Read("VOR00001.$$2"), "side two");
  // The first open emptied "old" and everything since went to the leaf files.
  EXPECT_EQ(Read(out), "");

  ReopenOutputDevice(s);
  EXPECT_EQ(s.output.CurrentOpenName, s.settings.OutFile);
  WriteOutput(s, "leaf");
  CloseOutput(s);
  EXPECT_EQ(Read(out), "\x1b" "E\rleaf");

  // A symbolic link under a leaf file's name is never written through: the
  // run ends there.
  Put("target", "keep");
  std::filesystem::create_symlink("target", "VOR00002.$$1");
  EXPECT_EQ(Status([&] { OpenLeafChannel(s, "VOR00002.$$1"); }), 255);
  EXPECT_NE(host.Screenshot().find("*** Error on Device Open! <VOR00002.$$1> ***\a\n 75=ErrNbr"),
            std::string::npos);
  EXPECT_EQ(Read("target"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink("VOR00002.$$1"));
}

TEST_F(OutputDeviceTest, AFailedWriteNamesTheLeafFileBeingWritten) {
  UseFile(dir_ + "/out.prn");
  s.settings.IsolateLeaves = 1;
  OpenOutputDevice(s);
  OpenLeafChannel(s, "VOR00001.$$1");
  // Simulates another open after the leaf's. The message must still name the leaf, which
  // OpenLeafChannel also stored as the channel's name.
  s.output.CurrentOpenName = "/a/text/file/opened/since.txt";
  FakeLine full;  // the leaf file's disk is full
  full.failures = 1;
  full.failError = 61;
  full.failName = "";
  // Only the sink is replaced, by a copy of the scripted line, so the channel keeps the leaf's
  // name. Error 61 is not the time-out number, so the run ends although the line reports a
  // time-out.
  s.output.channel = std::make_unique<FakeLine>(full);
  EXPECT_EQ(Status([&] { WriteOutput(s, "side"); }), 255);
  EXPECT_EQ(host.Screenshot(), "*** Error on Device Output! <VOR00001.$$1> ***\a\n 61=ErrNbr 0=ErrLin\n");
}

TEST_F(OutputDeviceTest, PrinterPortGoesToItsVariable) {
  s.settings.OutFile = "LPT2:BIN";
  // A value starting with | is run as a command that receives the output.
  host.env["LPT2"] = "|cat > '" + dir_ + "/printed'";
  s.control.InitBytes = "\x1b@";
  OpenOutputDevice(s);
  // The explicit length 7 keeps the zero byte, which must arrive unchanged. With the CR and the
  // two InitBytes in front, the result has 10 bytes.
  WriteOutput(s, std::string("row\r\n\f\0", 7));
  CloseOutput(s);
  EXPECT_EQ(Read(dir_ + "/printed"), std::string("\r\x1b@row\r\n\f\0", 10));

  // Starting the command is enough for the open to succeed, so its exit status is reported as an
  // output failure and not as an open failure.
  host.env["LPT2"] = "|exit 1";
  EXPECT_EQ(Status([&] {
              OpenOutputDevice(s);
              CloseOutput(s);
            }),
            255);
  EXPECT_EQ(host.Screenshot(), "*** Error on Device Output! <LPT2:BIN> ***\a\n 57=ErrNbr 0=ErrLin\n");

  s.settings.OutFile = "LPT1:BIN";
  host.env["LPT1"] = dir_ + "/lpt1";
  OpenOutputDevice(s);
  CloseOutput(s);
  EXPECT_EQ(Read(dir_ + "/lpt1"), "\r\x1b@");
}

TEST_F(OutputDeviceTest, SerialPortOnAPseudoTerminal) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  host.env["COM1"] = ::ptsname(master);
  // Keeps the terminal side open after CloseOutput, so the master does not see a hang-up before
  // the bytes are read below.
  int keep = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  s.control.InitBytes = "AB";
  OpenOutputDevice(s);
  EXPECT_EQ(s.output.SerialDevice, 1);

  // The printer holds the output with X-Off and releases it a little later.
  ASSERT_EQ(::write(master, "\x13", 1), 1);
  ::poll(nullptr, 0, 50);
  // X-On has to come from a second thread, because FlowControlWait blocks this one until it
  // arrives.
  std::thread release([&] {
    ::poll(nullptr, 0, 200);
    if (::write(master, "\x11", 1) != 1) ADD_FAILURE();
  });
  auto start = std::chrono::steady_clock::now();
  FlowControlWait(s);
  // The release comes after 200 ms, but its thread starts before the clock is read; 150 leaves
  // room for that gap.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  release.join();
  WriteOutput(s, "C");
  CloseOutput(s);
  std::string got;
  char buf[16];
  pollfd p{master, POLLIN, 0};
  // The bytes may arrive in several pieces, so reading goes on until four are there; the
  // two-second limit keeps a failure from hanging the test.
  while (got.size() < 4 && ::poll(&p, 1, 2000) > 0) {
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(got, "\rABC");
  ::close(keep);
  ::close(master);
}

TEST_F(OutputDeviceTest, SerialOpenFailureShowsTheDeviceErrorLine) {
  // The path cannot be opened at all, so no line time-out is involved: the code stays 0, the name
  // is empty and the open failure follows on the same row.
  host.env["COM2"] = dir_ + "/missing/tty";
  s.settings.OutFile = "COM2:";
  EXPECT_EQ(Status([&] { OpenOutputDevice(s); }), 255);
  EXPECT_EQ(host.Screenshot(),
            " 0=ERDEV, <>*** Error on Device Open! <COM2:> ***\a\n 76=ErrNbr 0=ErrLin\n"
            "Tried COM2=" + dir_ + "/missing/tty: No such file or directory;"
            " /OF or COM2=... chooses another.\n");
}

TEST_F(OutputDeviceTest, NulDiscards) {
  s.settings.OutFile = "NUL";
  OpenOutputDevice(s);
  WriteOutput(s, std::string(100000, 'x'));
  CloseOutput(s);
  EXPECT_EQ(host.Screenshot(), "");
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

TEST_F(OutputDeviceTest, MissingDefaultPrinterIsNotCreated) {
  // The test needs the default device to be absent, and with a real printer the open would send
  // bytes to it.
  if (PathExists("/dev/usb/lp0") || PathExists("/dev/lp0")) GTEST_SKIP() << "a printer is attached";
  s.settings.OutFile = "LPT1:BIN";
  EXPECT_EQ(Status([&] { OpenOutputDevice(s); }), 255);
  EXPECT_EQ(host.Screenshot(),
            "*** Error on Device Open! <LPT1:BIN> ***\a\n 53=ErrNbr 0=ErrLin\n"
            "Tried /dev/lp0: No such file or directory; /OF or LPT1=... chooses another.\n");
  // A printer node is opened as an existing device only. An open that creates files could, when
  // run as root, leave a regular file under this name.
  EXPECT_FALSE(PathExists("/dev/lp0"));
}

}  // namespace
}  // namespace vorlane
