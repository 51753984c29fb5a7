#pragma once
// A digest of the records a pass read from a file, whatever the order it read
// them in: each record's bytes are hashed together with its record number and
// the hashes are added up. Two readings of the same records give the same
// digest; a change to any record gives another one (but for a chance of one
// in 2^64).
#include <cstdint>
#include <span>

namespace orv {

class RecordDigest {
 public:
  void Add(int record, std::span<const std::uint8_t> bytes);
  bool operator==(const RecordDigest&) const = default;
  // The digest as one number (the count of records mixed in).
  std::uint64_t Value() const;

 private:
  std::uint64_t sum_ = 0;
  std::uint64_t records_ = 0;
};

}  // namespace orv
