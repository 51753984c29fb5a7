#pragma once
// Finding users by several conditions at once: ranges of security level,
// days since the last call and times called, a flags pattern as the flag
// search takes it, and a piece of text in the name or the city. All the
// conditions given must hold; a field left empty is no condition.
#include <optional>
#include <string>

#include "platform/Console.h"
#include "search/FlagSearch.h"
#include "session/ListedUsers.h"
#include "session/Session.h"

namespace orv {

struct NumberRange {
  std::optional<long> from, to;  // none: no bound
  bool Holds(long value) const { return (!from || value >= *from) && (!to || value <= *to); }
};

struct SearchCriteria {
  NumberRange level, daysSinceCall, timesCalled;
  FlagPatterns flags;  // no X anywhere: no condition
  std::string text;    // folded with SearchFold; empty: no condition
};

// Whether the user meets every condition; the days since the last call are
// counted to `today` as the pack by days counts them (0 for a call after
// today).
bool MatchesCriteria(const SearchCriteria& criteria, const UserRecord& user, const ClockReading& today);

// The form, the scan and the found users (Alt-V in the list runs onAltV);
// the record of the user picked, none otherwise.
std::optional<int> SearchByCriteria(Session& s, const ListedUsersAction& onAltV);

}  // namespace orv
