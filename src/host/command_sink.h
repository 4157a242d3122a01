#pragma once
// A print command as the output device: the raw bytes go to its standard
// input, as "lp -d QUEUE -o raw" expects them.
#include <functional>
#include <memory>
#include <string>

#include "host/error_numbers.h"
#include "host/file_system.h"

namespace vorlane {

/// Error number of a command that fails, or exits before it has read every
/// byte: a device input/output error.
constexpr int kCommandFailed = kErrDeviceIO;

/// Runs command with /bin/sh -c, in a process group of its own, when the
/// first byte is written (a channel that never receives a byte starts no
/// print job). Its standard output goes to standard error, so it cannot mix
/// with the console. Close waits for the command. A sink destroyed before
/// its Close (the run ended early) cancels the job: the group gets SIGTERM
/// before the input ends, and SIGKILL when it has not ended within 2 s.
/// waitHook runs during every wait (it may throw to end the run).
std::unique_ptr<OutputSink> OpenCommandSink(const std::string& command,
                                            std::function<void()> waitHook);

}  // namespace vorlane
