/*
 * Moves the whole process into a new temporary directory before a test and back afterwards, so
 * Put, Exists and Get can take bare file names.
 */
#pragma once
// Test fixture: runs each test inside a fresh empty directory, since leaf
// files always live in the current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorlane {

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlane-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so pattern must be writable and is valid only
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Leave first, so that the process does not stand in a deleted directory.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static bool Exists(const std::string& name) {
    // A dangling symbolic link counts as existing, since links are not followed.
    return std::filesystem::exists(std::filesystem::symlink_status(name));
  }
  static std::string Get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  std::filesystem::path old_, dir_;
};

}  // namespace vorlane
