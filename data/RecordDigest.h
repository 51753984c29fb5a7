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
  void Add(int record, std::span<const std::uint8_t> bytes) { AddHash(Hash(record, bytes)); }
  // A record's share of a digest: hashed once, it can go to several digests
  // (a file's and its pair's).
  static std::uint64_t Hash(int record, std::span<const std::uint8_t> bytes);
  void AddHash(std::uint64_t hash) {
    sum_ += hash;
    ++records_;
  }
  bool operator==(const RecordDigest&) const = default;
  // The digest as one number (the count of records mixed in).
  std::uint64_t Value() const;
  // The records mixed in.
  std::uint64_t Records() const { return records_; }

 private:
  std::uint64_t sum_ = 0;
  std::uint64_t records_ = 0;
};

}  // namespace orv
