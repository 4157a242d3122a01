// VORLANE prints plain text files as several logical pages on each side of
// paper. main only hands the command line to the driver.
#include "host/host.h"
#include "run/main_sequence.h"

int main(int argc, char** argv, char** envp) {
  auto host = vorlane::MakePosixHost(argc, argv, envp);
  return vorlane::RunProgram(*host);
}
