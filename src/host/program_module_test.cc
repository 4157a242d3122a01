#include "host/program_module.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// The PDF module built beside this test: a real module to place about.
constexpr const char* kModule = "vorlane-pdf.so";
constexpr const char* kTable = "vorlane_pdf_module";

std::string BuiltModule() {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  return fs::path(std::string(path, static_cast<size_t>(n))).parent_path() / kModule;
}

class ProgramModule : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    if (!fs::exists(BuiltModule())) GTEST_SKIP() << "no module built beside the test";
  }
  void Place(const std::string& dir) {
    fs::create_directories(dir);
    fs::copy_file(BuiltModule(), dir + "/" + kModule);
  }
  std::string why_;
};

TEST_F(ProgramModule, InstalledOrBesideTheProgram) {
  // Installed: the module directory, the same way from any prefix.
  std::string installed = fs::weakly_canonical(dir_ + "/usr/bin/" VORLANE_MODULE_DIR).string();
  Place(installed);
  EXPECT_NE(LoadProgramModule(dir_ + "/usr/bin/vorlane", kModule, kTable, &why_), nullptr) << why_;
  // The build tree: beside the program.
  Place(dir_ + "/build");
  EXPECT_NE(LoadProgramModule(dir_ + "/build/vorlane", kModule, kTable, &why_), nullptr) << why_;
}

TEST_F(ProgramModule, TheReasonWhenItCannotBeLoaded) {
  // Neither there: the installed place is named, without "..".
  std::string installed = fs::weakly_canonical(dir_ + "/bin/" VORLANE_MODULE_DIR).string();
  EXPECT_EQ(LoadProgramModule(dir_ + "/bin/vorlane", kModule, kTable, &why_), nullptr);
  EXPECT_EQ(why_.find(installed + "/" + kModule + ": "), 0u) << why_;
  EXPECT_EQ(why_.find(".."), std::string::npos) << why_;

  // Not a module: the loader's reason.
  Put(dir_ + "/other/" + kModule, "not a module\n");
  EXPECT_EQ(LoadProgramModule(dir_ + "/other/vorlane", kModule, kTable, &why_), nullptr);
  EXPECT_NE(why_.find(dir_ + "/other/" + kModule), std::string::npos) << why_;

  // A module without the table asked for.
  Place(dir_ + "/old");
  EXPECT_EQ(LoadProgramModule(dir_ + "/old/vorlane", kModule, "no_such_table", &why_), nullptr);
  EXPECT_NE(why_.find("no_such_table"), std::string::npos) << why_;
}

}  // namespace
}  // namespace vorlane
