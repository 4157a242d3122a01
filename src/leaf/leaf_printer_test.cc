#include "leaf/leaf_printer.h"

#include <gtest/gtest.h>

#include "host/fake_host.h"
#include "leaf/leaf_file.h"
#include "leaf/scratch_dir_test.h"

namespace vorlane {
namespace {

std::string CutWhole(std::string_view lineEnd, std::string_view bytes) {
  LeafLineCutter cutter(lineEnd);
  std::string out;
  cutter.Feed(bytes, &out);
  cutter.Finish(&out);
  return out;
}

std::string CutBytewise(std::string_view lineEnd, std::string_view bytes) {
  LeafLineCutter cutter(lineEnd);
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) cutter.Feed(bytes.substr(i, 1), &out);
  cutter.Finish(&out);
  return out;
}

TEST(LeafLineCutter, PiecesEndInTheLineEndUnlessTheyHoldAFormFeed) {
  struct Case {
    const char* name;
    std::string lineEnd, file, printed;
  };
  const Case cases[] = {
      {"CR LF file unchanged", "\r\n", "\x1b" "E\r\nab\r\n\r\ncd\r\n\f", "\x1b" "E\r\nab\r\n\r\ncd\r\n\f"},
      {"duplex front ends without FF", "\r\n", "ab\r\ncd\r\n", "ab\r\ncd\r\n"},
      {"empty file", "\r\n", "", ""},
      {"last piece ends at end of file", "\r\n", "ab\r\ncd", "ab\r\ncd\r\n"},
      {"lone CR gets a line end", "\r\n", "\x1b\rX\r\nab\r\n\f", "\x1b\r\nX\r\nab\r\n\f"},
      {"only one LF belongs to the CR", "\r\n", "a\r\n\nb\r\n\f", "a\r\n\nb\r\n\f"},
      {"FF piece loses its CR", "\r\n", "a\f\r\nb\r\n", "a\fb\r\n"},
      {"CR line ends unchanged", "\r", "ab\rcd\r\f", "ab\rcd\r\f"},
      {"LF file with FF is one piece", "\n", "ab\ncd\n\f", "ab\ncd\n\f"},
      {"LF file without FF gets one LF", "\n", "ab\ncd\n", "ab\ncd\n\n"},
      {"LF before CR stays", "\r\n", "a\n\rb", "a\n\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutWhole(c.lineEnd, c.file), c.printed) << c.name;
    EXPECT_EQ(CutBytewise(c.lineEnd, c.file), c.printed) << c.name << " (byte by byte)";
  }
}

TEST(LeafLineCutter, LongLinesStreamThrough) {
  std::string line(1 << 20, 'x');
  LeafLineCutter cutter("\r\n");
  std::string out;
  for (int i = 0; i < 16; ++i) cutter.Feed(std::string_view(line).substr(i << 16, 1 << 16), &out);
  cutter.Feed("\r", &out);
  cutter.Feed("\n", &out);
  cutter.Finish(&out);
  EXPECT_EQ(out, line + "\r\n");
}

}  // namespace
}  // namespace vorlane
