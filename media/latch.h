// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A flag one thread sets once and another may wait for: the waiter sleeps until it is
// set rather than looking again every millisecond.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace media::internal {

class Latch {
 public:
  void Set() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      set_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
  }
  // Cheap: no lock.
  bool IsSet() const { return set_.load(std::memory_order_acquire); }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return IsSet(); });
  }
  // False when `limit` passed first.
  bool WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return IsSet(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> set_{false};
};

}  // namespace media::internal
