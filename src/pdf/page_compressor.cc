#include "pdf/page_compressor.h"

#include <utility>

#include "host/quiet_thread.h"

namespace vorlane::pdf {

PageCompressor::PageCompressor(int level, int workers) : inline_(level) {
  for (int i = 0; i < workers; ++i)
    workers_.push_back(StartQuietThread([this, level] { Work(level); }));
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
    jobs_.push_back(Job{std::move(content), {}, false});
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
  packed->swap(jobs_.front().out);
  jobs_.pop_front();
  --started_;
  return true;
}

size_t PageCompressor::Queued() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

void PageCompressor::Work(int level) {
  Deflater deflater(level);
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stop_ || started_ < jobs_.size(); });
    if (stop_) return;
    Job& job = jobs_[started_++];
    lock.unlock();
    deflater.Compress(job.in, &job.out);
    std::string().swap(job.in);
    lock.lock();
    job.done = true;
    done_.notify_all();
  }
}

}  // namespace vorlane::pdf
