#pragma once
// Page content streams compressed on worker threads and handed back in the
// order they came: Flate is most of the work of a page, and pages do not
// depend on each other. Without workers a page is compressed when taken.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pdf/flate.h"

namespace vorlane::pdf {

class PageCompressor {
 public:
  PageCompressor(int level, int workers);
  ~PageCompressor();
  PageCompressor(const PageCompressor&) = delete;
  PageCompressor& operator=(const PageCompressor&) = delete;

  /// Queues a page's content; it is compressed as soon as a worker is free.
  void Put(std::string content);
  /// The compressed bytes of the oldest page queued. With wait false only
  /// when they are ready; false when they are not, or nothing is queued.
  /// Throws what compressing the page threw (memory that ran out).
  bool Take(std::string* packed, bool wait);
  /// Pages queued and not taken yet.
  size_t Queued();

 private:
  struct Job {
    std::string in, out;
    bool done = false;
    std::exception_ptr failure;  // what compressing it threw, for Take to throw
  };
  void Work(int level);

  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<Job> jobs_;  // oldest first; elements stay put while others come and go
  size_t started_ = 0;    // jobs from the front that a worker has taken
  bool stop_ = false;
  std::vector<std::thread> workers_;
  Deflater inline_;  // with no workers
};

}  // namespace vorlane::pdf
