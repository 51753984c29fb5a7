/*
 * Walks the user file record by record, and prints and counts the users reported to the lister, so
 * that Summary can set that count against the number of records.
 */
#include "maint/DryRunLister.h"

#include "data/RecordBlockReader.h"
#include "platform/Cp437.h"

namespace orv {

void DryRunLister::Would(int record, const UserRecord& user, const std::string& what) {
  ++listed_;
  std::ostream& out = context_.out;
  out << record << ": " << Cp437TextToUtf8(user.Name());
  if (!what.empty()) out << " (" << what << ')';
  out << '\n';
}

int DryRunLister::Summary(const std::string& pass, int records, const char* changed) {
  context_.Summary(pass + ", dry run: " + std::to_string(listed_) + " of " + std::to_string(records) +
                   " records would be " + changed);
  return 0;
}

int ForEveryUser(Session& s, const std::function<void(int record, const UserRecord& user)>& visit) {
  const int count = s.board.LastRecordNumber() + 1;
  RecordBlockReader records(s.board.users(), {.records = count});
  UserRecord user;
  for (int record = 0; record < count; ++record) {
    // One UserRecord is refilled for each record, so visit must copy what it wants to keep after
    // it returns.
    user.Assign(records.NextOrRuntimeError().bytes);
    visit(record, user);
  }
  return count;
}

}  // namespace orv
