/*
 * Builds a TestUser record and fills its six counters from one brace list.
 */
#pragma once
// Users with chosen counters, for the report tests.
#include <cstdint>
#include <string>

#include "support/TestBoard.h"

namespace orv::test {

// Lists go by position: {50, 0, 0, 0, 100, 5} means times 50, downK 100 and posted 5, and {k} sets
// times alone.
struct Counters {
  std::uint16_t times = 0, ups = 0, downs = 0, upK = 0, downK = 0, posted = 0;
};

inline UserRecord CountedUser(const std::string& name, std::uint16_t level, const Counters& c, bool deleted = false) {
  UserRecord u = TestUser(name, level);
  u.SetTimes(c.times);
  u.SetUps(c.ups);
  u.SetDowns(c.downs);
  u.SetUpK(c.upK);
  u.SetDownK(c.downK);
  u.SetTimesPosted(c.posted);
  if (deleted) u.SetAttrib(attrib::kDeleted);
  return u;
}

}  // namespace orv::test
