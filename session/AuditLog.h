#pragma once
// ORV.LOG in the board directory: one line for every change this program
// makes to the board's files — when, which record, whose, and what changed
// from what to what (a password only as "password changed"), and one line
// for each pass over the whole user file with its counts. Created owner-only
// (0600); `audit_log = off` in ORV.INI switches it off. A line that cannot
// be written is lost without stopping the change it describes; the first
// such loss of a run is told in a box that names the file and the reason.
#include <string>
#include <vector>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"

namespace orv {

struct Session;

// "Name "Old" -> "New"; SecLvl 10 -> 20; password changed": the fields that
// differ between the two records; empty when none does.
std::string UserChanges(const UserRecord& before, const UserRecord& after);

// Whether the loss of a line may be told in a box that waits for a key: not
// when the program is about to end on a stop signal.
enum class LossTold { InABox, Not };

// One line: the date and time, then the text.
void LogAudit(Session& s, const std::string& text, LossTold told = LossTold::InABox);
// Several lines in one append, each with the date and time.
void LogAuditLines(Session& s, const std::vector<std::string>& texts, LossTold told = LossTold::InABox);
// The line for a user record written at this number; nothing when it is
// written unchanged. `lastReadChanged` adds "last-read pointers changed".
void LogUserChange(Session& s, int record, const UserRecord& before, const UserRecord& after,
                   bool lastReadChanged = false);
void LogSysInfoChange(Session& s, const SysInfoRecord& before, const SysInfoRecord& after);

}  // namespace orv
