/*
 * Turns before and after copies of a record into text naming the differences, and appends it to
 * the log with a time stamp. The user and SYSINFO.BBS paths build a list of changes and stop if it
 * is empty; otherwise they join direct callers in LogAudit, which hands over to LogAuditLines,
 * where the settings are checked and the file is written. A failed append returns nothing to the
 * caller; the session's flag limits how often it is told.
 */
#include "session/AuditLog.h"

#include <cstdio>

#include "data/UserFields.h"
#include "platform/Cp437.h"
#include "platform/DosName.h"
#include "platform/AppendFile.h"
#include "session/Session.h"
#include "tui/Dialogs.h"

namespace orv {

namespace {

// Text is quoted so that an emptied field still shows, as in "Old" -> "".
std::string Shown(const UserField& field) {
  if (field.kind == UserField::Kind::Number) return field.text;
  if (field.kind == UserField::Kind::Text) return "\"" + field.text + "\"";
  std::string names;
  for (const std::string& name : field.names) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "(none)" : names;
}

std::string Timestamp(const ClockReading& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

void Append(std::string& list, const std::string& item) { list += (list.empty() ? "" : "; ") + item; }

// Why the line was lost, as the box tells it. The log is opened without
// following a link, and without waiting for a FIFO's reader.
std::string Reason(std::error_code ec) {
  if (ec == std::errc::too_many_symbolic_link_levels) return "it is a symbolic link";
  if (ec == std::errc::no_such_device_or_address) return "it is not a plain file";
  return ec.message();
}

// The flag is set before the box opens, so a further loss while it waits stays silent.
void ToldOnce(Session& s, const std::filesystem::path& log, std::error_code ec) {
  if (s.auditLogFailureShown) return;
  s.auditLogFailureShown = true;
  s.Say("The audit log " + log.filename().string() + " cannot be written: " + Reason(ec));
}

}  // namespace

std::string UserChanges(const UserRecord& before, const UserRecord& after) {
  // The lists are compared by position, which relies on UserFields giving both records the same
  // fields in the same order.
  const std::vector<UserField> old = UserFields(0, before, true), now = UserFields(0, after, true);
  std::string changes;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (old[i] == now[i]) continue;
    if (old[i].name == "Password") Append(changes, "password changed");
    else Append(changes, old[i].name + " " + Shown(old[i]) + " -> " + Shown(now[i]));
  }
  return changes;
}

void LogAudit(Session& s, const std::string& text, LossTold told) { LogAuditLines(s, {text}, told); }

void LogAuditLines(Session& s, const std::vector<std::string>& texts, LossTold told) {
  if (!s.settings.auditLog || s.ReadOnly() || texts.empty()) return;
  // One clock reading serves the whole batch, so its lines carry the same time.
  const std::string stamp = Timestamp(s.ui.console.Now()) + "  ";
  std::string lines;
  for (const std::string& text : texts) lines += stamp + text + "\n";
  // A FIFO without a reader in the log's place fails the append: the lines are lost.
  const std::filesystem::path log = FindDosName(s.board.Directory(), "ORV.LOG");
  const std::error_code ec = AppendToFile(log, lines);
  // A loss under LossTold::Not leaves the flag unset, so a later one can still be told.
  if (ec && told == LossTold::InABox) ToldOnce(s, log, ec);
}

// The line goes under the new name: record 12 raised from 10 to 20 gives "#12 Name: SecLvl 10 ->
// 20".
void LogUserChange(Session& s, int record, const UserRecord& before, const UserRecord& after,
                   bool lastReadChanged) {
  std::string changes = UserChanges(before, after);
  if (lastReadChanged) Append(changes, "last-read pointers changed");
  if (changes.empty()) return;
  LogAudit(s, "#" + std::to_string(record) + " " + Cp437GlyphsToUtf8(after.Name()) + ": " + changes);
}

// Only these two fields are compared; a write that alters neither leaves no line.
void LogSysInfoChange(Session& s, const SysInfoRecord& before, const SysInfoRecord& after) {
  std::string changes;
  if (before.CallCount() != after.CallCount()) {
    Append(changes, "CallCount " + std::to_string(before.CallCount()) + " -> " + std::to_string(after.CallCount()));
  }
  if (before.LastCaller() != after.LastCaller()) {
    Append(changes, "LastCaller \"" + Cp437GlyphsToUtf8(before.LastCaller()) + "\" -> \"" +
                        Cp437GlyphsToUtf8(after.LastCaller()) + "\"");
  }
  if (!changes.empty()) LogAudit(s, "SYSINFO.BBS: " + changes);
}

}  // namespace orv
