#pragma once
// Reading a user file from its first record to its last, many records per
// read, for the commands that look at every user.
#include <functional>

#include "data/RecordFile.h"
#include "data/UserRecord.h"

namespace orv {

// Calls visit(recordNumber, user) for every whole record of the file, in
// file order, until visit returns false. Read failures end the program with
// the run-time report.
void ForEachUser(RecordFile& usersFile, const std::function<bool(int, const UserRecord&)>& visit);

}  // namespace orv
