#include "maintenance/RecordDigest.h"

#include <bit>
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

// One round of xxHash64 for each eight bytes: one multiply in the chain.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;
std::uint64_t Round(std::uint64_t acc, std::uint64_t word) { return std::rotl(acc + word * kPrime2, 31) * kPrime1; }

}  // namespace

void RecordDigest::Add(int record, std::span<const std::uint8_t> bytes) {
  std::uint64_t h = Mix(static_cast<std::uint64_t>(record) + kPrime1);
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    h = Round(h, word);
  }
  if (at < bytes.size()) {
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    h = Round(h, tail);
  }
  sum_ += Mix(h ^ bytes.size());
  ++records_;
}

}  // namespace orv
