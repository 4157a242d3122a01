#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

TEST(ReadUtf8, WellFormedAndIllFormedSequences) {
  struct Case {
    const char* bytes;
    char32_t c;
    size_t length;
    bool ok, incomplete;
  };
  const Case cases[] = {
      {"A", U'A', 1, true, false},
      {"\xC3\xA9", U'\u00E9', 2, true, false},
      {"\xE2\x82\xAC", U'\u20AC', 3, true, false},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true, false},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true, false},
      {"\xEF\xBB\xBF", U'\uFEFF', 3, true, false},
      // Never a lead byte: one byte each.
      {"\x80", 0, 1, false, false},
      {"\xBF", 0, 1, false, false},
      {"\xC0\xAF", 0, 1, false, false},  // overlong '/'
      {"\xC1\xBF", 0, 1, false, false},
      {"\xF5\x80\x80\x80", 0, 1, false, false},
      {"\xFF", 0, 1, false, false},
      // A lead with what fits it so far, up to the byte that does not.
      {"\xE2\x80" "A", 0, 2, false, false},
      {"\xC3" "A", 0, 1, false, false},
      {"\xE0\x80\x80", 0, 1, false, false},      // overlong: E0 needs A0..BF
      {"\xED\xA0\x80", 0, 1, false, false},      // a surrogate
      {"\xF0\x80\x80\x80", 0, 1, false, false},  // overlong
      {"\xF4\x90\x80\x80", 0, 1, false, false},  // above U+10FFFF
      {"\xF0\x9F\x98" "A", 0, 3, false, false},
      // Cut off by the end of the bytes, well-formed so far.
      {"\xE2\x82", 0, 2, false, true},
      {"\xF0", 0, 1, false, true},
      {"\xF0\x9F\x98", 0, 3, false, true},
  };
  for (const Case& c : cases) {
    const std::string b = c.bytes;
    Utf8Step s = ReadUtf8(reinterpret_cast<const unsigned char*>(b.data()), b.size());
    EXPECT_EQ(s.ok, c.ok) << b;
    EXPECT_EQ(s.incomplete, c.incomplete) << b;
    EXPECT_EQ(s.length, c.length) << b;
    if (c.ok) {
      EXPECT_EQ(s.c, c.c) << b;
    }
  }
}

}  // namespace
}  // namespace vorlane
