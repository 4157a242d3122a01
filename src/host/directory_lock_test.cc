/*
 * Checks that separate DirectoryLock objects shut each other out even within one process, since
 * flock belongs to the open descriptor and not to the process.
 */
#include "host/directory_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

using DirectoryLockTest = ScratchDir;
using State = DirectoryLock::State;

// Each lock is its own open of the directory, as in two runs.
TEST_F(DirectoryLockTest, OneHolderAtATimeAndTheNextGetsItWhenItGoes) {
  auto first = std::make_unique<DirectoryLock>();
  DirectoryLock second;
  ASSERT_EQ(first->TryLock(), State::kHeld);
  EXPECT_EQ(first->TryLock(), State::kHeld);  // asking again changes nothing
  EXPECT_EQ(second.TryLock(), State::kBusy);
  EXPECT_EQ(second.WaitAndTry(10), State::kBusy);
  // Destroying the object closes its descriptor, which frees the lock for the waiting one.
  first.reset();
  EXPECT_EQ(second.WaitAndTry(10), State::kHeld);
  DirectoryLock third;
  EXPECT_EQ(third.TryLock(), State::kBusy);
}

TEST_F(DirectoryLockTest, ADirectoryThatCannotBeOpenedGivesNoLock) {
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any directory";
  // Mode 0300 lets chdir enter the directory but denies the read access that TryLock needs to open
  // it.
  ASSERT_EQ(::mkdir("locked", 0300), 0);
  ASSERT_EQ(::chdir("locked"), 0);
  DirectoryLock lock;
  EXPECT_EQ(lock.TryLock(), State::kUnavailable);
  ASSERT_EQ(::chdir(".."), 0);
  ASSERT_EQ(::chmod("locked", 0700), 0);
}

}  // namespace
}  // namespace vorlane
