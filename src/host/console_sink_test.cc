#include "host/console_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace vorlane {
namespace {

TEST(ConsoleSink, PassesPrinterBytesUnchangedAfterTheFinishedRows) {
  std::string screen;
  auto console = MakeMemoryConsole(&screen);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  auto sink = MakeConsoleSink(*console, fds[1]);
  console->WriteLine("finished row");
  console->Write("pending row");
  const std::string bytes("\rrow\b\b\b___\r\n\f\0", 14);
  ASSERT_EQ(sink->Write(bytes), 0);
  // Finished rows are out before the printer bytes; the row in progress is
  // still being edited, on a stream of its own.
  EXPECT_EQ(screen, "finished row\n");
  ASSERT_EQ(sink->Close(), 0);
  ::close(fds[1]);
  std::string got(64, '\0');
  ssize_t n = ::read(fds[0], got.data(), got.size());
  ::close(fds[0]);
  ASSERT_GE(n, 0);
  got.resize(static_cast<size_t>(n));
  EXPECT_EQ(got, bytes);
}

}  // namespace
}  // namespace vorlane
