/*
 * Checks the sizes found for paper names, in points and in mixed case, and that landscape puts the
 * long side across.
 */
#include "pdf/paper.h"

#include <gtest/gtest.h>

namespace vorlane::pdf {
namespace {

TEST(FindPaper, NamesOfThePaperLibrary) {
  struct Case {
    const char* name;
    double width, height;  // [points]
  };
  const Case cases[] = {
      {"a4", 595.276, 841.89},  {"A4", 595.276, 841.89},  {"A3", 841.89, 1190.551},
      {"a5", 419.528, 595.276}, {"Letter", 612, 792},     {"LEGAL", 612, 1008},
      {"executive", 522, 756},  {"b5", 498.898, 708.661},
  };
  for (const Case& c : cases) {
    std::optional<PaperSize> p = FindPaper(c.name);
    ASSERT_TRUE(p) << c.name;
    // The expected values are rounded to three decimals, so the millimetre sizes match only within
    // a tolerance.
    EXPECT_NEAR(p->width, c.width, 0.01) << c.name;
    EXPECT_NEAR(p->height, c.height, 0.01) << c.name;
  }
  // Near misses: the whole name must match, with no prefix accepted and no blanks trimmed.
  for (const char* unknown : {"", "a", "a44", "letterx", "A4 "})
    EXPECT_FALSE(FindPaper(unknown)) << unknown;
}

TEST(Oriented, LandscapeTurnsTheLongSideAcross) {
  PaperSize a4 = *FindPaper("a4");
  PaperSize turned = Oriented(a4, true);
  EXPECT_DOUBLE_EQ(turned.width, a4.height);
  EXPECT_DOUBLE_EQ(turned.height, a4.width);
  EXPECT_DOUBLE_EQ(Oriented(a4, false).width, a4.width);
  // Landscape must not swap the sides of a paper that is already wide.
  PaperSize ledger = *FindPaper("ledger");  // wide already
  EXPECT_DOUBLE_EQ(Oriented(ledger, true).width, 1224);
}

}  // namespace
}  // namespace vorlane::pdf
