/*
 * Feeds texts to ConvertNumber and compares the result or the refusal. One table holds texts that
 * convert, with their rounding and the point where reading stops; a second holds values outside 16
 * bits. The last test uses runs of 30000 digits, where the size of the value, not the length of
 * the text, must decide.
 */
#include "options/number_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

TEST(ConvertNumber, ReadsTheNumberAtTheStartAndRoundsHalfToEven) {
  struct Case {
    const char* text;
    int value;
  };
  // Texts without a number, such as X, a lone sign or a tab before the digit, count as a success
  // with the value 0.
  const Case cases[] = {
      {"2", 2},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"2.51", 3},
      {"-1", -1},
      {"+7", 7},
      {"X", 0},
      {"", 0},
      {".", 0},
      {"-", 0},
      {".5", 0},
      {"1.5", 2},
      {"5.", 5},
      {"&H10", 16},
      {"&h1f", 31},
      {"-&H10", -16},
      {"&HG", 0},
      {"&O17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&", 0},
      {"1E1", 10},
      {"1D2", 100},
      {"1.5E+1", 15},
      {"25E-1", 2},
      {"1E", 1},
      {"1E+", 1},
      {"1EX", 1},
      {"12ABC", 12},
      {"1.6", 2},
      {"  42", 42},
      {" - 4", 0},
      {"3 4", 3},
      {"32767", 32767},
      {"-32768", -32768},
      {"32767.4", 32767},
      {"-32768.5", -32768},
      {"1E-99999", 0},
      {"007", 7},
      {"1.2.3", 1},
      {"\t5", 0},
  };
  for (const Case& c : cases) {
    // No case expects -999, so an expected 0 proves that the value was written.
    int value = -999;
    EXPECT_TRUE(ConvertNumber(c.text, &value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ConvertNumber, RefusesValuesBeyondSixteenBits) {
  // &H8000 is 32768 and is refused; it does not wrap round to -32768.
  const char* cases[] = {"32768",     "32767.5", "-32769",
                         "-32768.51", "&H8000",  "&HFFFF",
                         "1E5",       "1E99999", "99999999999999999999999999"};
  for (const char* text : cases) {
    int value = 0;
    EXPECT_FALSE(ConvertNumber(text, &value)) << text;
  }
}

TEST(ConvertNumber, HugeDigitRunsStayOrderly) {
  int value = 0;
  EXPECT_FALSE(ConvertNumber(std::string(30000, '9'), &value));
  EXPECT_FALSE(ConvertNumber("&H" + std::string(30000, 'F'), &value));
  // A long fraction stays below one half and rounds to 0, and the leading zeros below leave 12.
  EXPECT_TRUE(ConvertNumber("0." + std::string(30000, '4'), &value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(ConvertNumber(std::string(30000, '0') + "12", &value));
  EXPECT_EQ(value, 12);
}

}  // namespace
}  // namespace vorlane
