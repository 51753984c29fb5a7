#include "maint/MaintPasses.h"

#include "maint/DryRunLister.h"
#include "maint/MaintViews.h"
#include "maint/NoScreenConsole.h"
#include "replacement/InterruptedReplacement.h"
#include "replacement/PassMessages.h"
#include "replacement/UserFileReplacement.h"
#include "screens/AddUser.h"
#include "session/Session.h"

namespace orv {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}


std::string PackName(const MaintCommand& c) { return "pack (" + PassDescription(c.packItem, c.packLimit) + ")"; }
std::string SortName(const MaintCommand& c) { return std::string("sort (") + SortOrderName(c.sortOrder) + ")"; }
std::string FlagName(const MaintCommand& c) {
  return std::string("flag ") + static_cast<char>('A' + c.flag.bank) + std::to_string(c.flag.bit + 1) +
         (c.flag.set ? " set" : " cleared");
}
constexpr const char* kTransferTotalsName = "transfer-totals";

// A dry run of a pass that changes users where they stand: the users whose
// record the change would alter.
int DryRunInPlace(MaintPassContext& c, const std::string& pass, const std::function<void(UserRecord&)>& change) {
  DryRunLister lister(c);
  const int records = ForEveryUser(c.s, [&](int record, const UserRecord& user) {
    UserRecord changed = user;
    change(changed);
    if (changed.bytes() != user.bytes()) lister.Would(record, user);
  });
  return lister.Summary(pass, records, "changed");
}

}  // namespace

int PassOutcome(bool done, const PassNotices& notices, std::ostream& err) {
  for (const auto& lines : notices) err << "orv-maint: " << Joined(lines) << '\n';
  return done ? 0 : kExitRefused;
}

int PackPass(MaintPassContext& c) {
  const long records = c.s.board.LastRecordNumber() + 1;
  MaintPackView view(c.progress, records);
  const bool done = RunPackPass(c.s, view, c.command.packItem, c.command.packLimit);
  if (done) c.Summary(PackName(c.command) + ": " + std::to_string(view.Deleted()) + " of " + std::to_string(records) + " records removed");
  return PassOutcome(done, view.notices, c.err);
}

int DryRunPack(MaintPassContext& c) {
  const ClockReading today = c.s.ui.console.Now();
  DryRunLister lister(c);
  const int records = ForEveryUser(c.s, [&](int record, const UserRecord& user) {
    if (PackRemoves(c.command.packItem, c.command.packLimit, user, today)) lister.Would(record, user);
  });
  if (lister.Listed() == records) return PassOutcome(false, {EveryUserRemovedLines()}, c.err);
  return lister.Summary(PackName(c.command), records, "removed");
}

int SortPass(MaintPassContext& c) {
  const long records = c.s.board.LastRecordNumber() + 1;
  MaintSortView view(c.progress);
  const bool done = RunSortPass(c.s, view, c.command.sortOrder);
  if (done) c.Summary(SortName(c.command) + ": " + std::to_string(records) + " records in the new order");
  return PassOutcome(done, view.notices, c.err);
}

// The users that would move, each with the record number it would get.
int DryRunSort(MaintPassContext& c) {
  const ClockReading today = c.s.ui.console.Now();
  std::vector<SortEntry> entries;
  std::vector<UserRecord> users;
  const int records = ForEveryUser(c.s, [&](int record, const UserRecord& user) {
    users.push_back(user);
    if (record > 0) entries.push_back(SortEntryOf(record, user, today));
  });
  SortEntries(entries, c.command.sortOrder);
  std::unordered_map<int, std::string> tiedNames;
  for (const int record : RecordsOfEqualKeys(entries, c.command.sortOrder)) {
    tiedNames[record] = users[static_cast<std::size_t>(record)].Name();
  }
  BreakTiesByName(entries, c.command.sortOrder, tiedNames);
  DryRunLister lister(c);
  std::vector<int> newPlace(users.size(), 0);
  for (std::size_t place = 0; place < entries.size(); ++place) newPlace[entries[place].record] = static_cast<int>(place) + 1;
  for (std::size_t record = 1; record < users.size(); ++record) {
    if (newPlace[record] == static_cast<int>(record)) continue;
    lister.Would(static_cast<int>(record), users[record], "to " + std::to_string(newPlace[record]));
  }
  return lister.Summary(SortName(c.command), records, "moved");
}

int FlagPass(MaintPassContext& c) {
  const RewriteOutcome rewritten = SetFlagOfEveryUser(c.s, c.progress, c.command.flag);
  c.progress.Clear();
  if (rewritten.replaced) return PassOutcome(false, {ReplacedDuringRewriteLines(rewritten)}, c.err);
  LogFlagSet(c.s, c.command.flag, rewritten.rewritten);
  c.Summary(FlagName(c.command) + " for " + std::to_string(rewritten.rewritten) + " users");
  return 0;
}

int DryRunFlag(MaintPassContext& c) {
  return DryRunInPlace(c, FlagName(c.command), [&](UserRecord& user) { SetChosenFlag(user, c.command.flag); });
}

int TransferTotalsPass(MaintPassContext& c) {
  const RewriteOutcome rewritten = InsertTransferTotalsOfEveryUser(c.s, c.progress);
  c.progress.Clear();
  if (rewritten.replaced) return PassOutcome(false, {ReplacedDuringRewriteLines(rewritten)}, c.err);
  LogTransferTotals(c.s, rewritten.rewritten);
  c.Summary(std::string(kTransferTotalsName) + ": upload and download totals put into the phone fields of " +
            std::to_string(rewritten.rewritten) + " users");
  return 0;
}

int DryRunTransferTotals(MaintPassContext& c) { return DryRunInPlace(c, kTransferTotalsName, PutTransferTotals); }

int RunMaintPass(const MaintCommand& c, const MaintEnvironment& env) {
  const MaintCommandEntry& entry = EntryOf(c.kind);
  NoScreenConsole console;
  Tui tui(console);
  Session s(tui, env.places, c.board);
  // What orv says in a message box (a start-up repair, the audit log's
  // failure) goes to stderr, a line each.
  s.sayWithoutScreen = [&env](const std::string& line) { env.err << "orv-maint: " << line << '\n'; };
  std::vector<IgnoredSetting> ignored;
  s.settings = ReadSettings(env.places, ignored);
  env.err << IgnoredSettingsMessage(ignored);
  const bool writes = entry.writes != MaintWrites::Nothing && !c.dryRun;
  if (writes && s.ReadOnly()) {
    env.err << "orv-maint: Orvane runs read-only (read_only = on): nothing is written.\n";
    return kExitRefused;
  }
  // A dry run runs read-only: the files held for reading only, so that a
  // board this user may only read serves, and nothing written anywhere.
  if (!writes) s.settings.readOnly = true;
  s.board.ReadConfig();
  s.board.SetExtendedLastRead(s.board.Config().ExtendedLastRead());
  if (writes) {
    CompleteInterruptedReplacement(s);
    CutBackStoppedAddition(s);
  }
  // A board between its two appends is waited for a moment; still out of
  // step, nothing is done (the board is busy, not damaged).
  if (!s.board.OpenDataFilesForCommand()) return kExitRefused;
  // The records orv's start-up reads: a board it cannot start on (an empty
  // USERS.BBS or SYSINFO.BBS) ends every pass as it ends orv, writing nothing.
  s.board.ReadSysInfo(s.viewer.sysInfo);
  s.ReadCurrentRecords();
  ProgressLine progress(env.err, "orv-maint: " + std::string(entry.name), env.progressShown);
  MaintPassContext context{.s = s, .command = c, .progress = progress, .out = env.out, .err = env.err};
  if (!writes) {
    int code = 0;
    if (!s.board.Lend(s.viewer, [&] { code = entry.dryRun(context); })) return kExitRefused;
    return code;
  }
  const bool replaces = entry.writes == MaintWrites::Pair;
  if (replaces) {
    if (const std::vector<std::string> refused = OwnerRefusalLines(s); !refused.empty()) {
      return PassOutcome(false, {refused}, env.err);
    }
  }
  int code = kExitRefused;
  // Every pass that writes holds the only descriptors of the user files: a
  // pair pass for its leases, an in-place pass for each block's.
  s.board.Lend(s.viewer, [&] { code = entry.pass(context); }, BoardFiles::Lending::UserFilesClosed);
  return code;
}

}  // namespace orv
