/*
 * Replays the log into the state the board should hold, then reads both user files and compares
 * them record by record. Expectations builds a map from user name to call count, last-read digest
 * and whether the user may vanish; Judge walks USERS.BBS in file order and pairs record i with
 * digest i of LASTREAD.BBS. Users the log says were added in Orvane are matched first and left out
 * of the pairing check. Whatever is expected but never met in the walk is judged last.
 */
#include "tools/boardsim/Verdict.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/boardsim/BoardPair.h"

namespace orv::boardsim {

namespace {

struct Expected {
  int calls = 0;
  std::string lastRead;     // digest, or "-" when the board's record holds none
  // Set from the log's deleted field, where only "0" makes the user one that must stay.
  bool mustStay = true;     // a deleted user may go in a pack
  bool changed = false;     // the board changed this user during the trial
};

// What the log says the board holds: every user's calls and last-read record.
std::map<std::string, Expected> Expectations(const std::filesystem::path& log, int& changes,
                                             std::map<std::string, int>& sysopAdds) {
  std::ifstream in(log);
  if (!in) throw std::runtime_error("cannot read " + log.string());
  std::map<std::string, Expected> expected;
  std::map<std::string, std::string> halfAdded;  // last-read digests of callers still to come
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string what, name;
    fields >> what >> name;
    // Names stand in hex in the log, so a name with a space, such as "Caller 12-1", still reads as
    // one field.
    name = Unhex(name);
    if (what == "user") {
      Expected e;
      std::string deleted;
      fields >> e.calls >> e.lastRead >> deleted;
      e.mustStay = deleted == "0";
      expected[name] = e;
    } else if (what == "half") {
      // Only remembered here: a half with no add after it never enters the expected users, so
      // nobody is missed for it.
      fields >> halfAdded[name];
    } else if (what == "add") {
      Expected e;
      fields >> e.calls;
      e.lastRead = halfAdded[name];
      e.changed = true;
      expected[name] = e;
      ++changes;
    } else if (what == "sysop-added") {
      ++sysopAdds[name];  // a user added in Orvane, with the name it gives
    } else if (what == "call" || what == "rename") {
      // The line carries the count after the change, so it replaces the old one: 5, then lines
      // with 6 and 7, leaves 7. The digest stays as the user or add line set it.
      Expected& e = expected[name];
      fields >> e.calls;
      e.changed = true;
      ++changes;
    }
  }
  return expected;
}

}  // namespace

Verdict Judge(const std::filesystem::path& board, const std::filesystem::path& log) {
  Verdict v;
  std::map<std::string, int> sysopAdds;
  const std::map<std::string, Expected> expected = Expectations(log, v.changes, sysopAdds);
  const auto users = ReadWhole(board / kUsersName);
  const auto lastRead = ReadWhole(board / kLastReadName);
  if (!users || !lastRead) {
    // With nothing to compare, every logged change counts as lost; the one mixed makes the verdict
    // fail even when the log holds no change.
    v.lost = v.changes;
    ++v.mixed;
    v.details.push_back("the board's user files cannot be read");
    return v;
  }
  const std::vector<UserRecord> records = UserRecords(*users);
  const std::vector<std::string> digests = LastReadDigests(*lastRead);
  // Pairing goes by position, so both files must hold the same number of records and end on a
  // record boundary.
  if (records.size() != digests.size() || users->size() % UserRecord::kSize != 0 ||
      lastRead->size() % kLastReadSize != 0) {
    ++v.mixed;
    v.details.push_back("USERS.BBS holds " + std::to_string(users->size()) + " bytes, LASTREAD.BBS " +
                        std::to_string(lastRead->size()));
  }
  std::set<std::string> seen;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string name = records[i].Name();
    const std::string where = "#" + std::to_string(i) + " '" + name + "'";
    // Each match uses up one logged add: two adds and one record leave 1, which is counted as lost
    // after the walk.
    if (sysopAdds[name] > 0) {
      --sysopAdds[name];
      continue;
    }
    const auto e = expected.find(name);
    // The insert runs only for an expected name, so seen holds expected users alone, and a second
    // record of the same name fails it.
    if (e == expected.end() || !seen.insert(name).second) {
      ++v.mixed;
      v.details.push_back(where + ": " + (e == expected.end() ? "a user the board never had" : "a second time"));
      continue;
    }
    // Only a lower count is a loss: with 7 logged, 6 is lost and 8 passes.
    if (records[i].Times() < e->second.calls) {
      ++v.lost;
      v.details.push_back(where + ": " + std::to_string(records[i].Times()) + " calls, the board counted " +
                          std::to_string(e->second.calls));
    }
    if (i < digests.size() && digests[i] != e->second.lastRead) {
      ++v.mixed;
      v.details.push_back(where + ": another last-read record");
    }
  }
  for (const auto& [name, left] : sysopAdds) {
    if (left == 0) continue;
    v.lost += left;
    v.details.push_back(std::to_string(left) + " of the users '" + name + "' added in Orvane are gone");
  }
  for (const auto& [name, e] : expected) {
    // A user deleted at the start and untouched since may be gone; one the board changed must
    // still be there, deleted or not.
    if (seen.count(name) == 0 && (e.mustStay || e.changed)) {
      ++v.lost;
      v.details.push_back("'" + name + "': gone" + (e.changed ? ", with the board's change" : ""));
    }
  }
  return v;
}

}  // namespace orv::boardsim
