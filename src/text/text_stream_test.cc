#include "text/text_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "host/code_pages.h"
#include "host/error_numbers.h"
#include "text/character_table.h"

namespace vorlane {
namespace {

// n bytes of text at offset, read as often as it takes; fewer at its end.
std::string At(TextStream& text, int64_t offset, int64_t n) {
  std::string out;
  while (static_cast<int64_t>(out.size()) < n) {
    std::string piece(static_cast<size_t>(n) - out.size(), '\0');
    const int64_t got = text.ReadAt(offset + static_cast<int64_t>(out.size()), piece.data(),
                                    static_cast<int64_t>(piece.size()));
    if (got < 0) return "error " + std::to_string(-got);
    if (got == 0) break;
    out.append(piece, 0, static_cast<size_t>(got));
  }
  return out;
}

TEST(TextStream, AFileIsReadAtAnyOffsetAndNothingIsSpooled) {
  MemorySource file("0123456789");
  TextStream text;
  int spools = 0;
  const SpoolMaker maker = [&spools](int* error) {
    ++spools;
    return MakeMemorySpool(error);
  };
  text.Open(file, nullptr, maker);
  EXPECT_TRUE(text.Direct());
  EXPECT_EQ(At(text, 6, 3), "678");
  EXPECT_EQ(At(text, 1, 2), "12");
  EXPECT_EQ(text.Keep(0, "whatever"), 0);
  EXPECT_EQ(spools, 0);
}

TEST(TextStream, TextReadOnceIsKeptFromWhereItIsAskedFor) {
  // Standard input: read once, converted on the way.
  MemorySource pipe("K\xc3\xb6ln und Z\xc3\xbcrich");
  pipe.seekable = false;
  CharacterTable table(SystemCodePages(), 437);
  TextDecoder decoder(kUtf8CodePage, table);
  TextStream text;
  const SpoolMaker maker = MakeMemorySpool;
  text.Open(pipe, &decoder, maker);
  EXPECT_FALSE(text.Direct());
  EXPECT_EQ(At(text, 0, 2), "K\x94");
  EXPECT_EQ(At(text, 0, 2), "error " + std::to_string(kErrDeviceIO));  // not kept: gone
  // What the reader holds and all that comes after it are kept from here on.
  ASSERT_EQ(text.Keep(1, "\x94"), 0);
  EXPECT_EQ(At(text, 2, 4), "ln u");
  EXPECT_EQ(At(text, 1, 3), "\x94ln");         // read again
  EXPECT_EQ(At(text, 6, 20), "nd Z\x81rich");  // read ahead of the reader at 6...
  EXPECT_EQ(At(text, 6, 4), "nd Z");           // ...which finds it all when it gets there
  EXPECT_EQ(At(text, 11, 1), "r");
  EXPECT_EQ(At(text, 15, 5), "");
  text.Release(15);  // all made and read
  EXPECT_EQ(At(text, 6, 4), "error " + std::to_string(kErrDeviceIO));
}

}  // namespace
}  // namespace vorlane
