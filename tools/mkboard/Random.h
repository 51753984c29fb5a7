#pragma once
// The board maker's random numbers: SplitMix64, so that a seed gives the same
// board with every compiler and library.
#include <cstdint>
#include <span>

namespace orv {

class BoardRandom {
 public:
  explicit BoardRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n-1 (n >= 1).
  std::uint32_t Below(std::uint32_t n) {
    return static_cast<std::uint32_t>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }
  // lo .. hi inclusive.
  int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1))); }
  bool Percent(std::uint32_t percent) { return Below(100) < percent; }
  // 0 .. max, most values small: the cube of a uniform number, in integers
  // so that no floating-point rounding can differ between machines.
  std::uint32_t Skewed(std::uint32_t max) {
    const std::uint64_t a = Next() >> 43, b = Next() >> 43, c = Next() >> 43;  // 21 bits each
    const std::uint64_t cube = a * b * c;
    return static_cast<std::uint32_t>(((cube >> 31) * (static_cast<std::uint64_t>(max) + 1)) >> 32);
  }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() >> 56); }
  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[Below(static_cast<std::uint32_t>(items.size()))];
  }

 private:
  std::uint64_t state_;
};

}  // namespace orv
