#pragma once
// The selection of the top-10 lists: the ten users with the highest value of
// one counter, in strict order, so that of equal values the user earlier in
// the file keeps the better place.
#include <array>
#include <cstdint>
#include <string>

#include "data/RecordFile.h"
#include "data/UserRecord.h"

namespace orv {

enum class TopTenKind { Callers = 1, MessageWriters, Uploaders, Downloaders };

struct TopTenPlace {
  std::uint32_t value = 0;
  std::string name = "<Empty>";
};
using TopTenTable = std::array<TopTenPlace, 10>;

// The kind's counter of a user.
std::uint16_t TopTenValue(TopTenKind kind, const UserRecord& u);

// Every user but record 0 (the sysop's own) takes part, deleted ones too; a
// value of 0 is never listed, so places nobody reached keep "<Empty>" with 0.
TopTenTable SelectTopTen(RecordFile& usersFile, TopTenKind kind);

}  // namespace orv
