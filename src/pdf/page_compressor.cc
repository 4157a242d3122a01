#include "pdf/page_compressor.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "host/quiet_thread.h"

namespace vorlane::pdf {

PageCompressor::PageCompressor(int level, int workers) : inline_(level) {
  // Workers only make it faster: when the system gives fewer threads than
  // asked (memory for their stacks runs out), the pages go to those it gave,
  // or are compressed when taken.
  workers_.reserve(static_cast<size_t>(std::max(workers, 0)));
  for (int i = 0; i < workers; ++i) {
    try {
      workers_.push_back(StartQuietThread([this, level] { Work(level); }));
    } catch (const std::exception&) {
      break;
    }
  }
}

PageCompressor::~PageCompressor() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void PageCompressor::Put(std::string content) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job{std::move(content), {}, false, {}});
  }
  work_.notify_one();
}

bool PageCompressor::Take(std::string* packed, bool wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (jobs_.empty()) return false;
  if (workers_.empty()) {
    Job& job = jobs_.front();
    inline_.Compress(job.in, packed);
    jobs_.pop_front();
    return true;
  }
  if (!jobs_.front().done) {
    if (!wait) return false;
    done_.wait(lock, [this] { return jobs_.front().done; });
  }
  std::exception_ptr failure = jobs_.front().failure;
  packed->swap(jobs_.front().out);
  jobs_.pop_front();
  --started_;
  if (failure) std::rethrow_exception(failure);
  return true;
}

size_t PageCompressor::Queued() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

void PageCompressor::Work(int level) {
  std::unique_ptr<Deflater> deflater;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stop_ || started_ < jobs_.size(); });
    if (stop_) return;
    Job& job = jobs_[started_++];
    lock.unlock();
    // What fails here (memory that runs out) goes back with the page, to be
    // thrown where it is taken: a thread must not end by an exception.
    try {
      if (!deflater) deflater = std::make_unique<Deflater>(level);
      deflater->Compress(job.in, &job.out);
    } catch (...) {
      job.failure = std::current_exception();
    }
    std::string().swap(job.in);
    lock.lock();
    job.done = true;
    done_.notify_all();
  }
}

}  // namespace vorlane::pdf
