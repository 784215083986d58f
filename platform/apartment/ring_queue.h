// A first-in first-out queue over a ring that only grows: once it has held
// as many items as are ever in flight, pushing and popping allocate nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace quillo::platform {

template <typename T>
class RingQueue {
 public:
  explicit RingQueue(size_t initialRoom = 32) : ring_(initialRoom ? initialRoom : 1) {}

  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  T& front() { return ring_[head_]; }
  T& operator[](size_t i) { return ring_[(head_ + i) % ring_.size()]; }

  void push_back(const T& item) {
    if (count_ == ring_.size()) {
      std::vector<T> larger(ring_.size() * 2);
      for (size_t i = 0; i < count_; ++i) larger[i] = (*this)[i];
      ring_.swap(larger);
      head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = item;
    ++count_;
  }

  void pop_front() {
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }

 private:
  std::vector<T> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace quillo::platform
