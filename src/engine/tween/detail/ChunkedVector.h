#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::tween::detail {

// Append-only-while-iterating storage: elements never move when others are appended, so
// references held across user callbacks stay valid; elements only move in compact().
template <class T, std::size_t ChunkBits = 8>
class ChunkedVector {
 public:
  static constexpr std::size_t kChunk = std::size_t{1} << ChunkBits;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t i) { return chunks_[i >> ChunkBits][i & (kChunk - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (kChunk - 1)]; }

  T* chunk(std::size_t c) { return chunks_[c].get(); }

  T& emplaceBack() {
    if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<T[]>(kChunk));
    return (*this)[size_++];
  }

  // Keeps the elements for which keep(element) is true, in order; moved(element, newIndex) is
  // called for every survivor; dropped elements are reset to T{}.
  template <class Keep, class Moved>
  void compact(Keep keep, Moved moved) {
    std::size_t write = 0;
    for (std::size_t read = 0; read < size_; ++read) {
      T& element = (*this)[read];
      if (!keep(element)) {
        element = T{};
        continue;
      }
      if (write != read) (*this)[write] = std::move(element);
      moved((*this)[write], write);
      ++write;
    }
    for (std::size_t i = write; i < size_; ++i) (*this)[i] = T{};
    size_ = write;
  }

  void clear() {
    for (std::size_t i = 0; i < size_; ++i) (*this)[i] = T{};
    size_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace engine::tween::detail
