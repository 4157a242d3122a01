/*
 * Runs the compressor with no worker, one and three, feeding it pages whose text carries their
 * number, so a page out of order shows up once inflated. The last test destroys it while pages are
 * still queued.
 */
#include "pdf/page_compressor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane::pdf {
namespace {

std::string Page(int n) {
  std::string text;
  for (int row = 0; row < 62; ++row)
    text += "(page " + std::to_string(n) + " row " + std::to_string(row) + ")'\n";
  return text;
}

TEST(PageCompressor, PagesComeBackInTheirOrder) {
  for (int workers : {0, 1, 3}) {
    PageCompressor c(1, workers);
    std::vector<std::string> got;
    std::string packed;
    for (int n = 0; n < 200; ++n) {
      c.Put(Page(n));
      while (c.Take(&packed, false)) got.push_back(packed);  // whatever is ready
      // Mixes blocking takes among the polling ones; with no workers the loop above has emptied
      // the queue, so this returns false.
      if (n % 7 == 0 && c.Take(&packed, true)) got.push_back(packed);
    }
    while (c.Take(&packed, true)) got.push_back(packed);
    EXPECT_FALSE(c.Take(&packed, true)) << "nothing queued";
    ASSERT_EQ(got.size(), 200u) << workers << " workers";
    for (int n = 0; n < 200; ++n) {
      std::string plain;
      ASSERT_TRUE(Inflate(got[static_cast<size_t>(n)], &plain));
      EXPECT_EQ(plain, Page(n)) << "page " << n << ", " << workers << " workers";
    }
  }
}

TEST(PageCompressor, StopsWithPagesStillQueued) {
  // The run may end at any moment (Ctrl+C): the workers leave their queue.
  PageCompressor c(9, 2);
  for (int n = 0; n < 50; ++n) c.Put(Page(n));
  // Exact however far the workers are, since only Take removes a page.
  EXPECT_EQ(c.Queued(), 50u);
}

}  // namespace
}  // namespace vorlane::pdf
