#pragma once
// Reads USERS.BBS from a record to its end, many records per read, so that a
// pass over a large board costs a few reads instead of one per user.
#include <vector>

#include "data/RecordFile.h"
#include "data/UserRecord.h"

namespace orv {

class UserScan {
 public:
  // The file is open with 158-byte records; the scan reads it from `first`.
  explicit UserScan(RecordFile& file, int first = 0);

  // The next user, or false at the end of the file.
  bool Next(UserRecord& user);
  // The record number of the user Next gave last.
  int number() const { return next_ - 1; }

 private:
  RecordFile& file_;
  int next_;
  int end_;
  std::vector<std::uint8_t> block_;
  std::size_t blockAt_ = 0;
};

}  // namespace orv
