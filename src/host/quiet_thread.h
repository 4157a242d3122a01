#pragma once
// Worker threads that never take a signal: Ctrl+C and SIGTERM reach the main
// thread, whose blocking calls they interrupt.
#include <functional>
#include <thread>

namespace vorlane {

/// Starts work on a new thread with every signal blocked. Throws what
/// std::thread throws when the system has no thread to give.
std::thread StartQuietThread(std::function<void()> work);

}  // namespace vorlane
