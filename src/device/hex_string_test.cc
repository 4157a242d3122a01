/*
 * Checks DecodeHexString from a table of texts, comparing both the returned bytes and the console
 * message, since an empty result alone does not tell an odd digit count from text without digits.
 */
#include "device/hex_string.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"

namespace vorlane {
namespace {

TEST(DecodeHexString, DigitPairsBecomeBytes) {
  struct Case {
    const char* text;
    // A std::string rather than a C string, because the row for "00" expects one zero byte.
    std::string bytes;
    const char* message;  // "" when none
  };
  const Case cases[] = {
      {"", "", ""},
      {"1B45", "\x1B\x45", ""},
      {"1b45", "\x1B\x45", ""},
      {"1B,45", "\x1B\x45", ""},
      {"1B-45", "\x1B\x45", ""},
      {"1 B:4.5", "\x1B\x45", ""},  // separators need not separate pairs
      {"0D0A", "\r\n", ""},
      {"00", std::string(1, '\0'), ""},
      {"FFfe", "\xFF\xFE", ""},
      {"XYZ", "", ""},
      {"1B4", "", "*** Hex-String <1B4> is Invalid! ***\n"},
      {"1B,4", "", "*** Hex-String <1B4> is Invalid! ***\n"},
      {"G1", "", "*** Hex-String <1> is Invalid! ***\n"},
      {"abc\xC4", "", "*** Hex-String <ABC> is Invalid! ***\n"},
  };
  for (const Case& c : cases) {
    FakeHost host;
    RunState s(host);
    EXPECT_EQ(DecodeHexString(s, c.text), c.bytes) << c.text;
    EXPECT_EQ(host.Screenshot(), c.message) << c.text;
  }
}

// 45000 characters give 15000 bytes. No time is measured: a decoder with quadratic cost would show
// only as a slow test.
TEST(DecodeHexString, LongTextIsLinear) {
  FakeHost host;
  RunState s(host);
  std::string text;
  for (int i = 0; i < 15000; ++i) text += "1b,";
  EXPECT_EQ(DecodeHexString(s, text), std::string(15000, '\x1B'));
}

}  // namespace
}  // namespace vorlane
