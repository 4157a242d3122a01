/*
 * Runs the file and memory spools through the same appends, reads and clearing, then checks that a
 * file spool is still made when TMPDIR names a missing directory.
 */
#include "host/spool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vorlane {
namespace {

std::string ReadBack(Spool& spool, int64_t offset, size_t n) {
  std::string out(n, '\0');
  int64_t got = spool.ReadAt(offset, out.data(), static_cast<int64_t>(n));
  EXPECT_GE(got, 0);
  out.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  return out;
}

TEST(Spool, KeepsWhatIsAppendedUntilCleared) {
  for (auto make : {MakeFileSpool, MakeMemorySpool}) {
    int error = 0;
    std::unique_ptr<Spool> spool = make(&error);
    ASSERT_TRUE(spool) << error;
    // Pieces small and large, read back across the pieces before and after
    // they reach the file.
    std::string all;
    // In the file spool the first two pieces stay below the 1 MiB write limit, the third passes it
    // and takes all three to the file, and the last 7 bytes wait in memory.
    for (size_t n : {size_t{3}, size_t{5000}, size_t{3} << 20, size_t{7}}) {
      std::string piece(n, static_cast<char>('a' + all.size() % 26));
      EXPECT_EQ(spool->Append(piece), 0);
      all += piece;
    }
    EXPECT_EQ(ReadBack(*spool, 0, 8), all.substr(0, 8));
    // Crosses a border: 3 + 5000 = 5003, so 4 bytes come from the second piece and 6 from the
    // third.
    EXPECT_EQ(ReadBack(*spool, 4999, 10), all.substr(4999, 10));
    EXPECT_EQ(ReadBack(*spool, static_cast<int64_t>(all.size()) - 5, 100),
              all.substr(all.size() - 5));
    EXPECT_EQ(ReadBack(*spool, static_cast<int64_t>(all.size()), 10), "");
    EXPECT_EQ(spool->Clear(), 0);
    EXPECT_EQ(ReadBack(*spool, 0, 10), "");
    EXPECT_EQ(spool->Append("new"), 0);
    EXPECT_EQ(ReadBack(*spool, 0, 10), "new");
  }
}

TEST(Spool, FileSpoolFindsAPlaceWhenTmpdirHasNone) {
  const char* old = std::getenv("TMPDIR");
  std::string saved = old ? old : "";
  setenv("TMPDIR", "/nonexistent/vorlane", 1);
  int error = 0;
  std::unique_ptr<Spool> spool = MakeFileSpool(&error);
  // Restored before the assertion, which would leave the test with TMPDIR still changed.
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  ASSERT_TRUE(spool) << error;
  EXPECT_EQ(spool->Append("x"), 0);
  EXPECT_EQ(ReadBack(*spool, 0, 1), "x");
}

}  // namespace
}  // namespace vorlane
