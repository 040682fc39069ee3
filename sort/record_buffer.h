// RecordBuffer: the record text area of the sort and merge phases.
//
// It starts at the size that memory sizing obtained and grows only when
// one record does not fit into it, so its size follows the longest record,
// never the size of the input. Bytes beyond size() (kSpare of them) may be
// written: the line end added to an unfinished last record goes there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace sort {

// Most bytes the buffer may hold: records keep their lengths and field
// positions in 32 bits, so no record may reach 4 GiB.
inline constexpr std::size_t kRecordBufferLimit = UINT32_MAX - 16;
// When a record does not fit, the buffer grows by this part of its size
// (a quarter): few refills and rescans of the unfinished record, and never
// much more memory than the record needs.
inline constexpr std::size_t kRecordBufferGrowthDivisor = 4;

class RecordBuffer {
 public:
  // Bytes after size() that may be written: the final fragment of a
  // multi-line record can get both its missing line end and the empty line
  // that ends it, two newline sequences of up to two characters.
  static constexpr std::size_t kSpare = 4;

  RecordBuffer() = default;

  // Takes `size` bytes (plus the spare); false when memory refuses, and
  // the buffer is then empty.
  bool allocate(std::size_t size) {
    storage_.reset(static_cast<unsigned char*>(std::malloc(size + kSpare)));
    size_ = storage_ ? size : 0;
    return storage_ != nullptr;
  }

  // Grows to at least `size` bytes, keeping the contents; false when
  // memory refuses or the size is beyond kRecordBufferLimit (the buffer
  // is then unchanged). Never shrinks.
  bool grow_to(std::size_t size) {
    if (size <= size_) return true;
    if (size > kRecordBufferLimit) return false;
    void* grown = std::realloc(storage_.get(), size + kSpare);
    if (grown == nullptr) return false;
    (void)storage_.release();
    storage_.reset(static_cast<unsigned char*>(grown));
    size_ = size;
    return true;
  }

  // The next size when one record does not fit.
  std::size_t next_size() const {
    const std::size_t step = std::max<std::size_t>(size_ / kRecordBufferGrowthDivisor, kSpare);
    return size_ > kRecordBufferLimit - step ? kRecordBufferLimit + 1 : size_ + step;
  }

  unsigned char* data() const { return storage_.get(); }
  std::size_t size() const { return size_; }

 private:
  struct Free {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<unsigned char, Free> storage_;
  std::size_t size_ = 0;
};

}  // namespace sort
