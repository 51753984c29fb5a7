#pragma once
// Made-up but plausible users and last-read pointers for a sample board.
#include <string>
#include <vector>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "tools/mkboard/Random.h"

namespace orv {

// count users, record 0 being the sysop; names are unique.
std::vector<UserRecord> GenerateUsers(int count, const std::string& sysopName, BoardRandom& random);

// A time of day as HH:MM on the 24-hour clock.
std::string RandomTime(BoardRandom& random);

// Last-read pointers that fit the user's reading.
LastReadRecord GenerateLastRead(const UserRecord& user, BoardRandom& random);

}  // namespace orv
