#pragma once
// Reading a user file from its first record to its last, many records per
// read, for the commands that look at every user.
#include <functional>

#include "data/RecordFile.h"
#include "data/UserRecord.h"

namespace orv {

// Calls visit(recordNumber, user) for every whole record of the file, in
// file order, until visit returns false; returns how many it visited. The
// scan goes as far as the file reaches while it reads, so a file that another
// program shortens or lengthens meanwhile ends the scan where it then ends.
// Read failures end the program with the run-time report.
int ForEachUser(RecordFile& usersFile, const std::function<bool(int, const UserRecord&)>& visit);

}  // namespace orv
