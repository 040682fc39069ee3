// Newline: a sequence of one or two characters that ends lines (CR LF, LF,
// or whatever /N names), or that delimits fields. An empty one stands for
// "not given" until the defaults fill it in.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sort {

class Newline {
 public:
  // The longest sequence: a first and a second character.
  static constexpr std::size_t kMaxLength = 2;

  constexpr Newline() = default;
  // `first` alone, or `first` then `second` when `second` is not 0; a
  // `first` of 0 gives the empty sequence.
  constexpr explicit Newline(unsigned char first, unsigned char second = 0)
      : bytes_{static_cast<char>(first), first == 0 ? '\0' : static_cast<char>(second)},
        length_(first == 0 ? 0 : (second == 0 ? 1 : 2)) {}

  constexpr bool empty() const { return length_ == 0; }
  constexpr std::size_t length() const { return length_; }
  // The bytes after the first one: 1 for a pair, else 0.
  constexpr std::size_t extra() const { return length_ > 1 ? 1 : 0; }
  // 0 when there is no such character.
  constexpr unsigned char first() const { return static_cast<unsigned char>(bytes_[0]); }
  constexpr unsigned char second() const { return static_cast<unsigned char>(bytes_[1]); }
  // REQUIRES: the Newline outlives the view.
  constexpr std::string_view bytes() const { return {bytes_.data(), length_}; }

  constexpr bool operator==(const Newline&) const = default;

 private:
  std::array<char, kMaxLength> bytes_{};
  std::size_t length_ = 0;
};

// The default newline, CR then LF.
inline constexpr Newline kCrLf{'\r', '\n'};
// The newline of text files on POSIX systems: LF alone.
inline constexpr Newline kLf{'\n'};

}  // namespace sort
