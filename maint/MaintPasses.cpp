#include "maint/MaintPasses.h"

#include "data/RecordBlockReader.h"
#include "maint/MaintViews.h"
#include "maint/NoScreenConsole.h"
#include "maintenance/InterruptedReplacement.h"
#include "screens/AddUser.h"
#include "maintenance/PassMessages.h"
#include "maintenance/UserFileReplacement.h"
#include "platform/Cp437.h"
#include "session/Session.h"

namespace orv {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

// The notices on stderr; the exit code for a pass that put its files in
// place or not.
int Outcome(bool done, const PassNotices& notices, std::ostream& err) {
  for (const auto& lines : notices) err << "orv-maint: " << Joined(lines) << '\n';
  return done ? 0 : kExitRefused;
}

std::string PackName(const MaintCommand& c) { return "pack (" + PassDescription(c.packItem, c.packLimit) + ")"; }

// Every user the pack would remove, "record: name", and the count.
int DryRunPack(Session& s, const MaintCommand& c, std::ostream& out, std::ostream& err) {
  const int count = s.board.LastRecordNumber() + 1;
  const ClockReading today = s.ui.console.Now();
  RecordBlockReader records(s.board.users(), {.records = count});
  UserRecord user;
  long removed = 0;
  for (int record = 0; record < count; ++record) {
    user.Assign(records.NextOrRuntimeError().bytes);
    if (!PackRemoves(c.packItem, c.packLimit, user, today)) continue;
    ++removed;
    out << record << ": " << Cp437TextToUtf8(user.Name()) << '\n';
  }
  if (removed == count) return Outcome(false, {EveryUserRemovedLines()}, err);
  out << PackName(c) << ", dry run: " << removed << " of " << count << " records would be removed\n";
  return 0;
}

int Pack(Session& s, const MaintCommand& c, ProgressLine& progress, std::ostream& out, std::ostream& err) {
  const long records = s.board.LastRecordNumber() + 1;
  MaintPackView view(progress, records);
  const bool done = RunPackPass(s, view, c.packItem, c.packLimit);
  if (done) out << PackName(c) << ": " << view.Deleted() << " of " << records << " records removed\n";
  return Outcome(done, view.notices, err);
}

int Sort(Session& s, const MaintCommand& c, ProgressLine& progress, std::ostream& out, std::ostream& err) {
  const long records = s.board.LastRecordNumber() + 1;
  MaintSortView view(progress);
  const bool done = RunSortPass(s, view, c.sortOrder);
  if (done) out << "sort (" << SortOrderName(c.sortOrder) << "): " << records << " records in the new order\n";
  return Outcome(done, view.notices, err);
}

int Flag(Session& s, const MaintCommand& c, ProgressLine& progress, std::ostream& out) {
  const int rewritten = SetFlagOfEveryUser(s, progress, c.flag);
  LogFlagSet(s, c.flag, rewritten);
  progress.Clear();
  out << "flag " << static_cast<char>('A' + c.flag.bank) << c.flag.bit + 1 << (c.flag.set ? " set" : " cleared")
      << " for " << rewritten << " users\n";
  return 0;
}

int TransferTotals(Session& s, ProgressLine& progress, std::ostream& out) {
  const int rewritten = InsertTransferTotalsOfEveryUser(s, progress);
  LogTransferTotals(s, rewritten);
  progress.Clear();
  out << "transfer-totals: upload and download totals put into the phone fields of " << rewritten << " users\n";
  return 0;
}

const char* CommandName(MaintCommandKind kind) {
  switch (kind) {
    case MaintCommandKind::Pack: return "pack";
    case MaintCommandKind::Sort: return "sort";
    case MaintCommandKind::Flag: return "flag";
    default: break;
  }
  return "transfer-totals";
}

}  // namespace

int RunMaintPass(const MaintCommand& c, const ProgramFilePlaces& places, bool progressShown, std::ostream& out,
                 std::ostream& err) {
  NoScreenConsole console;
  Tui tui(console);
  Session s(tui, places, c.board);
  // What orv says in a message box (a start-up repair, the audit log's
  // failure) goes to stderr, a line each.
  s.sayWithoutScreen = [&err](const std::string& line) { err << "orv-maint: " << line << '\n'; };
  std::vector<IgnoredSetting> ignored;
  s.settings = ReadSettings(places, ignored);
  err << IgnoredSettingsMessage(ignored);
  const bool writes = !(c.kind == MaintCommandKind::Pack && c.dryRun);
  if (writes && s.ReadOnly()) {
    err << "orv-maint: Orvane runs read-only (read_only = on): nothing is written.\n";
    return kExitRefused;
  }
  s.board.ReadConfig();
  s.board.SetExtendedLastRead(s.board.Config().ExtendedLastRead());
  if (writes) {
    for (const std::string& line : CompleteInterruptedReplacementLines(s.board.Directory())) s.Say(line);
    CutBackStoppedAddition(s);
  }
  // A board between its two appends is waited for a moment; still out of
  // step, nothing is done (the board is busy, not damaged).
  if (!s.board.OpenDataFilesForCommand()) return kExitRefused;
  if (!writes) {
    int code = 0;
    if (!s.board.Lend(s.viewer, [&] { code = DryRunPack(s, c, out, err); })) return kExitRefused;
    return code;
  }
  const bool replaces = c.kind == MaintCommandKind::Pack || c.kind == MaintCommandKind::Sort;
  if (replaces) {
    if (const std::vector<std::string> refused = OwnerRefusalLines(s); !refused.empty()) {
      return Outcome(false, {refused}, err);
    }
  }
  ProgressLine progress(err, std::string("orv-maint: ") + CommandName(c.kind), progressShown);
  int code = kExitRefused;
  s.board.Lend(
      s.viewer,
      [&] {
        switch (c.kind) {
          case MaintCommandKind::Pack: code = Pack(s, c, progress, out, err); break;
          case MaintCommandKind::Sort: code = Sort(s, c, progress, out, err); break;
          case MaintCommandKind::Flag: code = Flag(s, c, progress, out); break;
          default: code = TransferTotals(s, progress, out); break;
        }
      },
      replaces ? BoardFiles::Lending::UserFilesClosed : BoardFiles::Lending::FilesOpen);
  return code;
}

}  // namespace orv
