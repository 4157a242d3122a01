/*
 * Runs the device failure handlers from a table: each row puts the fields it needs into the run
 * state and calls one handler, which must end the run by throwing ProgramEnd. The loop catches
 * that and compares the exit status and the exact screen text, bell and line breaks included. Host
 * and run state are built anew for each row, so a device error code set in one row cannot reach
 * the next.
 */
#include "device/failure_handlers.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/fake_host.h"

namespace vorlane {
namespace {

TEST(FailureHandlers, WriteTheirMessageAndEndWith255) {
  struct Case {
    const char* name;
    std::function<void(RunState&)> fail;
    const char* screen;
  };
  const Case cases[] = {
      {"open failure names CurrentOpenName",
       [](RunState& s) {
         s.output.CurrentOpenName = "\\NOPE\\OUT.PRN";
         OpenFailed(s, 76);
       },
       "*** Error on Device Open! <\\NOPE\\OUT.PRN> ***\a\n 76=ErrNbr 0=ErrLin\n"},
      {"CTS missing at open",
       [](RunState& s) {
         // With the name COM, code 128 adds the CTS text and its line break, so the open failure
         // starts a row of its own; 129 and 130 do the same for DSR and DCD.
         s.output.DeviceErrorCode = 128;
         s.output.DeviceErrorName = "COM";
         SerialOpenFailed(s, 24);
       },
       " 128=ERDEV, <COM>CTS Clear-To-Send Time-out!\n"
       "*** Error on Device Open! <COM1:9600,N,8,1,BIN> ***\a\n 24=ErrNbr 0=ErrLin\n"},
      {"DSR missing at open",
       [](RunState& s) {
         s.output.DeviceErrorCode = 129;
         s.output.DeviceErrorName = "COM";
         SerialOpenFailed(s, 24);
       },
       " 129=ERDEV, <COM>DSR Data-Set-Ready Time-out!\n"
       "*** Error on Device Open! <COM1:9600,N,8,1,BIN> ***\a\n 24=ErrNbr 0=ErrLin\n"},
      {"DCD missing at open",
       [](RunState& s) {
         s.output.DeviceErrorCode = 130;
         s.output.DeviceErrorName = "COM";
         SerialOpenFailed(s, 24);
       },
       " 130=ERDEV, <COM>DCD Data-Carrier-Detect Time-out!\n"
       "*** Error on Device Open! <COM1:9600,N,8,1,BIN> ***\a\n 24=ErrNbr 0=ErrLin\n"},
      {"no device error: the open failure follows on the same row",
       [](RunState& s) { SerialOpenFailed(s, 68); },
       " 0=ERDEV, <>*** Error on Device Open! <COM1:9600,N,8,1,BIN> ***\a\n 68=ErrNbr 0=ErrLin\n"},
      {"a negative code has its minus sign and no blank",
       [](RunState& s) {
         // The minus sign takes the place of the blank seen in " 128=ERDEV". As -5 is none of the
         // three line codes, no text or line break follows the name.
         s.output.DeviceErrorCode = -5;
         s.output.DeviceErrorName = "COM1";
         SerialOpenFailed(s, 57);
       },
       "-5=ERDEV, <COM1>*** Error on Device Open! <COM1:9600,N,8,1,BIN> ***\a\n 57=ErrNbr 0=ErrLin\n"},
      {"output failure names OutFile, not the leaf file open",
       [](RunState& s) {
         // The two names differ, so printing CurrentOpenName here would fail the row.
         s.settings.OutFile = "LPT1:BIN";
         s.output.CurrentOpenName = "VOR00001.$$1";
         OutputFailed(s, 25);
       },
       "*** Error on Device Output! <LPT1:BIN> ***\a\n 25=ErrNbr 0=ErrLin\n"},
      {"file not found: its line break is the end of the run's",
       [](RunState& s) { FileNotFound(s, "VORLANE.$01"); },
       "*** File-<VORLANE.$01> NOT Found! ***\a\n"},
  };
  for (const Case& c : cases) {
    FakeHost host;
    RunState s(host);
    // Set before the handler runs: rows that leave the names alone expect this text in their
    // message.
    s.settings.OutFile = "COM1:9600,N,8,1,BIN";
    s.output.CurrentOpenName = s.settings.OutFile;
    // Stays -1 if a handler returns, which then fails the status check.
    int status = -1;
    try {
      c.fail(s);
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(status, 255) << c.name;
    EXPECT_EQ(host.Screenshot(), c.screen) << c.name;
  }
}

}  // namespace
}  // namespace vorlane
