#include "maintenance/Sort.h"

#include <optional>

#include "maintenance/PassMessages.h"
#include "maintenance/SortOrder.h"
#include "maintenance/UserFileReplacement.h"
#include "session/AuditLog.h"
#include "session/MenuCommand.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"

namespace orv {

namespace {

// The order as the audit log names it.
const char* OrderName(SortOrder order) {
  switch (order) {
    case SortOrder::LevelName: return "security level, name";
    case SortOrder::TimesName: return "times called, name";
    case SortOrder::LastCallName: return "last call, name";
    case SortOrder::TimesLastCall: break;
  }
  return "times called, last call";
}

constexpr int kBarRow = 12, kBarColumn = 23, kBarWidth = 34;
constexpr int kReadBarEvery = 25;

// The sort's window: the phase headings and the bar beneath them.
class SortWindow final : public SortView {
 public:
  explicit SortWindow(Session& s)
      : s_(s),
        window_(ScopedWindow::Padded(s.ui.windows, BoxSpec{.row = 8,
                                                           .column = 20,
                                                           .height = 7,
                                                           .width = 40,
                                                           .textAttr = s.Col(Colour::List),
                                                           .frameAttr = s.Col(Colour::WindowFrame),
                                                           .frameStyle = kDoubleFrame,
                                                           .shadowAttr = s.Col(Colour::Shadow),
                                                           .shadowType = kLeftShadow,
                                                           .grow = true})),
        bar_(s.ui, ProgressBarPlace{kBarRow, kBarColumn, kBarWidth, s.Col(Colour::List)}) {}

  // The phase's heading, shown at once.
  void Phase(const char* heading, bool blockCursor) override {
    WindowStack& w = s_.ui.windows;
    w.ClrScr();
    if (blockCursor) s_.ui.screen.SetCursorShape(CursorShape::Block);
    w.WriteCentred(2, heading);
    s_.ui.keyboard.Present();
  }
  void Start(long total) override { bar_.Start(total); }
  void Show(long done) override { bar_.Show(done); }
  void Written() override { s_.ui.keyboard.Present(); }
  void End() override { window_.Close(); }
  void Notice(const std::vector<std::string>& lines) override { ShowPassNotice(s_, lines); }

 private:
  Session& s_;
  ScopedWindow window_;
  BarProgress bar_;
};

class SortRun {
 public:
  SortRun(Session& s, SortView& view) : s_(s), view_(view) {}

  bool Run(SortOrder order) {
    PassLeases leases;
    if (const std::vector<std::string> refused = leases.Take(s_); !refused.empty()) {
      view_.End();
      view_.Notice(refused);
      return false;
    }
    ReplaceResult result;
    std::size_t records = 0;
    try {
      view_.Phase("Reading data from USERS.BBS", true);
      SourceFile users(s_.board.File(kUsersFile.target), UserRecord::kSize, leases.Share(kUsersFile.target));
      std::vector<SortEntry> entries = ReadEntries(users);
      view_.Phase("Sorting the userrecords", true);
      SortEntries(entries, order);
      view_.Phase("Writing data out into new userfile", false);
      const std::vector<int> newOrder = RecordsInOrder(std::move(entries));
      records = newOrder.size();
      result = WriteInOrder(users, newOrder, leases);
    } catch (const PassAbandoned& abandoned) {
      result.changedFile = abandoned.changedFile;
    }
    view_.End();
    if (result.replaced) {
      LogAudit(s_, std::string("Sort (") + OrderName(order) + "): " + std::to_string(records) +
                       " records in the new order");
      if (!result.mayBeLost.empty()) view_.Notice(MayBeLostLines(result.mayBeLost));
    } else {
      view_.Notice(ChangedMeanwhileLines(result.changedFile));
    }
    return result.replaced;
  }

 private:
  // Record 0, then the records of the sorted entries; the entries are let
  // go, so that the writing holds only the record numbers.
  static std::vector<int> RecordsInOrder(std::vector<SortEntry> entries) {
    std::vector<int> records;
    records.reserve(entries.size() + 1);
    records.push_back(0);
    for (const SortEntry& entry : entries) records.push_back(entry.record);
    return records;
  }

  // One entry for every user after record 0 (which is read for the check
  // against changes only).
  std::vector<SortEntry> ReadEntries(SourceFile& users) {
    const ClockReading today = s_.ui.console.Now();
    const int lastRecord = users.Count() - 1;
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<std::size_t>(std::max(lastRecord, 0)));
    UserRecord user;
    view_.Start(lastRecord);
    RecordBlockReader records = users.InFileOrder();
    for (int record = 0; record <= lastRecord; ++record) {
      const auto bytes = records.NextOrRuntimeError().bytes;
      if (record == 0) continue;
      std::copy(bytes.begin(), bytes.end(), user.bytes().begin());
      entries.push_back(SortEntryOf(record, user, today));
      const long read = static_cast<long>(entries.size());
      if ((read + 1) % kReadBarEvery == 0) view_.Show(read + 1);
    }
    return entries;
  }

  // The records in their new order, each file read in pieces; the bar
  // counts the records written to both files.
  ReplaceResult WriteInOrder(const SourceFile& readPhase, const std::vector<int>& records, PassLeases& leases) {
    SourceFile users(s_.board.File(kUsersFile.target), UserRecord::kSize, leases.Share(kUsersFile.target));
    std::optional<SourceFile> lastRead;
    if (s_.board.ExtendedLastRead()) {
      lastRead.emplace(s_.board.File(kLastReadFile.target), LastReadRecord::kSize, leases.Share(kLastReadFile.target));
    }
    UserFileReplacement replacement(s_, leases);
    const long perFile = static_cast<long>(records.size());
    view_.Start(lastRead ? 2 * perFile : perFile);
    long written = 0;
    const auto wrote = [&](std::span<const std::uint8_t> piece, std::size_t recordSize) {
      written += static_cast<long>(piece.size() / recordSize);
      view_.Show(written);
    };
    users.ReadInOrder(records, [&](std::span<const std::uint8_t> piece) {
      replacement.AppendUser(piece);
      wrote(piece, UserRecord::kSize);
    });
    if (lastRead) {
      lastRead->ReadInOrder(records, [&](std::span<const std::uint8_t> piece) {
        replacement.AppendLastRead(piece);
        wrote(piece, LastReadRecord::kSize);
      });
    }
    view_.Written();
    std::vector<const SourceFile*> sources{&readPhase, &users};
    if (lastRead) sources.push_back(&*lastRead);
    return replacement.ReplaceUserFiles(sources);
  }

  Session& s_;
  SortView& view_;
};

}  // namespace

const char* SortOrderName(SortOrder order) { return OrderName(order); }

bool RunSortPass(Session& s, SortView& view, SortOrder order) { return SortRun(s, view).Run(order); }

CommandResult SortUsers(Session& s) {
  RunMenuCommand(s, {.place = {7, 22, 10, 35, s.Col(Colour::Shadow)},
                     .title = "  Sort  ",
                     .items = {"Security-level -  Name      ", "Times called   -  Name      ",
                               "Last called    -  Name      ", "Times called   -  Last call ",
                               std::string(29, '\xC4'), "Return to viewer            "},
                     .enabled = "111101",
                     .helpPage = "022",
                     .run = [&](int item) {
                       if (MayReplaceUserFiles(s)) {
                         SortWindow window(s);
                         RunSortPass(s, window, static_cast<SortOrder>(item));
                       }
                       return MenuStep::Again;
                     }});
  s.ui.windows.SetTextAttr(s.Col(Colour::Value));
  return CommandResult::SameRecord();
}

}  // namespace orv
