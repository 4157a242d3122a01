#include "host/console.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(PlainConsole, RowsKeepTheirFinalTextWithoutTrailingBlanks) {
  struct Case {
    const char* name;
    void (*draw)(Console&);
    const char* expected;
  };
  const Case cases[] = {
      {"line break ends a row", [](Console& c) { c.Write("ab\ncd\n"); }, "ab\ncd\n"},
      {"trailing blanks dropped", [](Console& c) { c.WriteLine("ab   "); }, "ab\n"},
      {"overwrite after column move",
       [](Console& c) {
         c.Write("hello world");
         c.MoveToColumn(1);
         c.Write("HE");
         c.NewLine();
       },
       "HEllo world\n"},
      {"clear then message",
       [](Console& c) {
         c.Write("progress");
         c.MoveToColumn(1);
         c.Write(std::string(79, ' '));
         c.MoveToColumn(1);
         c.WriteLine("done");
       },
       "done\n"},
      {"move past the end pads with blanks",
       [](Console& c) {
         c.Write("a");
         c.MoveToColumn(5);
         c.Write("b");
       },
       "a   b"},
      {"bell stays where it rang", [](Console& c) { c.Write("*** x ***\a\n"); }, "*** x ***\a\n"},
      {"rows never wrap", [](Console& c) { c.WriteLine(std::string(100, 'x')); },
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       "xxxxxxxxxxx\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    {
      auto console = MakeMemoryConsole(&out);
      c.draw(*console);
      console->SetColor(20, 0);  // colours never reach a plain stream
    }
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(PlainConsole, TracksTheCursorColumn) {
  std::string out;
  auto console = MakeMemoryConsole(&out);
  EXPECT_EQ(console->Column(), 1);
  console->Write("abc");
  EXPECT_EQ(console->Column(), 4);
  console->NewLine();
  EXPECT_EQ(console->Column(), 1);
}

}  // namespace
}  // namespace vorlane
