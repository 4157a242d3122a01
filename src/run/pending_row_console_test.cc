/*
 * Checks that holding back a row update changes how often it is drawn but not what the row finally
 * shows. The tests hold a Counter in a PendingRowConsole over a memory console, end the row, which
 * draws whatever is still held, and compare the text.
 */
#include "run/pending_row_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vorlane {
namespace {

// "<n>" at column 10: drawn late, it must leave the row as drawn at once.
class Counter : public RowUpdate {
 public:
  int n = 0, draws = 0;
  void Draw(Console& console) override {
    ++draws;
    console.MoveToColumn(10);
    console.Write("<" + std::to_string(n) + ">");
  }
};

struct Fixture {
  std::string out;
  std::unique_ptr<Console> plain = MakeMemoryConsole(&out);
  PendingRowConsole con{*plain};
  Counter counter;
  void Update(int n) {
    counter.n = n;
    // The column must be where Draw leaves the cursor: 7 and its two brackets fill columns 10 to
    // 12, so 13.
    con.Hold(counter, 10 + static_cast<int>(std::to_string(n).size()) + 2);
  }
};

TEST(PendingRowConsole, OnlyTheLastStateIsDrawn) {
  Fixture f;
  f.con.Write("name");
  for (int n = 1; n <= 1000; ++n) f.Update(n);
  EXPECT_EQ(f.counter.draws, 0);
  f.con.NewLine();
  EXPECT_EQ(f.counter.draws, 1);
  EXPECT_EQ(f.out, "name     <1000>\n");
}

TEST(PendingRowConsole, EveryOtherUseFindsTheRowAsItWouldHaveStood) {
  struct Case {
    const char* name;
    void (*use)(Console&);
    std::string row;
  };
  // Column() answers 13 from the held update without drawing it; the Write that follows draws it
  // first.
  const Case cases[] = {
      {"a write at the cursor", [](Console& c) { c.Write("X-Off"); }, "name     <7>X-Off\n"},
      {"the cursor column", [](Console& c) { c.Write(std::to_string(c.Column())); },
       "name     <7>13\n"},
      {"a move and a write",
       [](Console& c) {
         c.MoveToColumn(11);
         c.Write("*");
       },
       "name     <*>\n"},
      {"a bell", [](Console& c) { c.Write("\a"); }, "name     <7>\a\n"},
      {"the row is not blank",
       [](Console& c) {
         if (!c.RowIsBlank()) c.NewLine();
         c.Write("User Abort!");
       },
       "name     <7>\nUser Abort!\n"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.con.Write("name");
    f.Update(7);
    c.use(f.con);
    f.con.NewLine();
    EXPECT_EQ(f.out, c.row) << c.name;
  }
}

TEST(PendingRowConsole, AnotherUpdateIsDrawnBeforeItIsReplaced) {
  Fixture f;
  Counter other;
  other.n = 12345;
  // 12345 in its brackets fills columns 10 to 16; the later 1 covers only 10 to 12.
  f.con.Hold(other, 17);
  f.Update(1);  // narrower: the other's tail stays
  f.con.NewLine();
  EXPECT_EQ(f.out, "         <1>345>\n");
}

}  // namespace
}  // namespace vorlane
