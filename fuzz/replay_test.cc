// Every committed seed and every input a fuzzer once failed on goes through
// its entry again, so a finding stays fixed without clang in the loop.
#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace vorlane::fuzz {
namespace {

struct Target {
  const char* name;
  void (*entry)(std::string_view);
};

const Target kTargets[] = {
    {"option_line", OptionLine}, {"page_engine", PageEngine}, {"listing_line", ListingLine},
    {"list_entry", ListEntry},
    {"hex_string", HexString},   {"out_file", OutFileText},
    {"text_decoder", TextDecode},
    {"text_printer", TextPrinter},
};

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
    ::closedir(d);
  }
  return out;
}

class Replay : public ::testing::TestWithParam<Target> {};

TEST_P(Replay, CorpusAndRegressionsRunClean) {
  const Target& t = GetParam();
  std::vector<std::string> inputs = FilesIn(std::string(VORLANE_FUZZ_DIR) + "/corpus/" + t.name);
  ASSERT_FALSE(inputs.empty()) << "no seeds for " << t.name;
  for (const std::string& f : FilesIn(std::string(VORLANE_FUZZ_DIR) + "/regressions/" + t.name))
    inputs.push_back(f);
  for (const std::string& path : inputs) {
    SCOPED_TRACE(path);
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), {});
    t.entry(data);  // a fault aborts the test process under the sanitizers
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane::fuzz
