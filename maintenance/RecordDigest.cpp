#include "maintenance/RecordDigest.h"

#include <algorithm>
#include <cstring>

namespace orv {

namespace {

// The finalising mix of MurmurHash3: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

}  // namespace

void RecordDigest::Add(int record, std::span<const std::uint8_t> bytes) {
  std::uint64_t h = Mix(static_cast<std::uint64_t>(record) + 0x9E3779B97F4A7C15ull);
  for (std::size_t at = 0; at < bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
    h = Mix(h ^ word) + at;
  }
  sum_ += Mix(h ^ bytes.size());
  ++records_;
}

}  // namespace orv
