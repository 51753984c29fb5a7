#include "maintenance/PackPass.h"

#include <cstdio>
#include <optional>

#include "data/UserFigures.h"
#include "maintenance/PassMessages.h"
#include "maintenance/UserFileReplacement.h"
#include "session/AuditLog.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The progress count is written every this many records.
constexpr int kCountEvery = 25;
constexpr int kCityColumn = 40, kFigureColumn = 60;

std::string PassTitle(PackItem item, long limit) {
  switch (item) {
    case PackItem::MarkedUsers: return "\xB4  Deleting marked users  \xC3";
    case PackItem::ByLevel:
      return "\xB4 Deleting users with a security-level less or equal to " + LongToStr(limit) + " \xC3";
    case PackItem::ByDays:
      return "\xB4 Deleting users who have not been online within the last " + LongToStr(limit) + " days \xC3";
  }
  return {};
}

// The pass window's lines.
class PassWindow final : public PackView {
 public:
  PassWindow(Session& s, PackItem item, long limit)
      : s_(s),
        w_(s.ui.windows),
        window_(ScopedWindow::Plain(w_, BoxSpec{.row = 1,
                                                .column = 1,
                                                .height = 25,
                                                .width = 80,
                                                .textAttr = s.Col(Colour::DialogText),
                                                .frameAttr = s.Col(Colour::WindowFrame),
                                                .frameStyle = item == PackItem::MarkedUsers ? kDoubleFrame
                                                                                            : kDoubleTopFrame,
                                                .shadowAttr = s.Col(Colour::Shadow)})) {
    w_.WriteTitle(2, s.Col(Colour::WindowTitle), PassTitle(item, limit));
    w_.NewLine();
  }

  // The number of the record just read, at the start of the line; the
  // next removed user's line covers it.
  void WriteCount(int record) override {
    w_.Write(RightAligned(record, 5));
    w_.MoveCursor(w_.CursorRow(), 1);
    s_.ui.keyboard.PresentThrottled();
  }

  void WriteRemoved(int record, const UserRecord& user, const std::string& figure) override {
    w_.Write(RightAligned(record, 5) + " : " + user.Name());
    w_.MoveCursor(w_.CursorRow(), kCityColumn);
    w_.Write(user.City());
    w_.MoveCursor(w_.CursorRow(), kFigureColumn);
    w_.Write(figure);
    w_.NewLine();
    s_.ui.keyboard.PresentThrottled();
  }

  // The whole list shows while the new files go to the disk.
  void EndList() override {
    w_.Write("     ");
    s_.ui.keyboard.Present();
  }

  // "  12 users has been deleted from your userfile ≈ 33.33%"
  void WriteReport(long deleted, int lastRecordNumber) override {
    w_.NewLine();
    // One record has no other to count against; nothing is removed from it.
    const double percent = lastRecordNumber > 0 ? static_cast<double>(deleted) * 100 / lastRecordNumber : 0;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%3.2f", percent);
    Coloured(Colour::List, RightAligned(deleted, 12));
    Coloured(Colour::DialogText, " users has been deleted from your userfile \xF7 ");
    Coloured(Colour::List, std::string(figure) + "%");
    w_.NewLine();
  }

  void WriteLines(const std::vector<std::string>& lines) override {
    w_.NewLine();
    for (const std::string& line : lines) w_.WriteLine(line);
  }

  void WaitToContinue() {
    w_.WriteTitle(5, s_.Col(Colour::WindowTitle), PressEnterToContinue());
    s_.ui.keyboard.WaitEnterOrEsc();
  }

 private:
  void Coloured(Colour colour, const std::string& text) {
    w_.SetTextAttr(s_.Col(colour));
    w_.Write(text);
    w_.SetTextAttr(s_.Col(Colour::DialogText));
  }

  Session& s_;
  WindowStack& w_;
  ScopedWindow window_;
};

// The pass over the files, the new files put in place and the report.
bool RemoveUsers(Session& s, PackView& window, PassLeases& leases, PackItem item, long limit) {
  SourceFile users(s.board.File(kUsersFile.target), UserRecord::kSize, leases.Share(kUsersFile.target));
  std::optional<SourceFile> lastRead;
  if (s.board.ExtendedLastRead()) {
    lastRead.emplace(s.board.File(kLastReadFile.target), LastReadRecord::kSize, leases.Share(kLastReadFile.target));
  }
  UserFileReplacement replacement(s, leases);
  const ClockReading today = s.ui.console.Now();
  long deleted = 0;
  UserRecord user;
  RecordBlockReader userRecords = users.InFileOrder();
  std::optional<RecordBlockReader> lastReadRecords;
  if (lastRead) lastReadRecords.emplace(lastRead->InFileOrder());
  for (int record = 0; record < users.Count(); ++record) {
    if (record % kCountEvery == 1) window.WriteCount(record - 1);
    const auto userBytes = userRecords.NextOrRuntimeError().bytes;
    std::copy(userBytes.begin(), userBytes.end(), user.bytes().begin());
    const auto lastReadBytes =
        lastReadRecords ? lastReadRecords->NextOrRuntimeError().bytes : std::span<const std::uint8_t>();
    if (!PackRemoves(item, limit, user, today)) {
      replacement.AppendUser(userBytes);
      if (lastRead) replacement.AppendLastRead(lastReadBytes);
      continue;
    }
    ++deleted;
    window.WriteRemoved(record, user,
                        item == PackItem::ByLevel ? RightAligned(user.SecLvl(), 5)
                                                  : RightAligned(DaysAbsent(user, today), 4) + " days");
  }
  window.EndList();
  if (deleted == users.Count()) {
    // No user file the board or this program could open again.
    replacement.Abandon();
    window.WriteLines(EveryUserRemovedLines());
    return false;
  }
  std::vector<const SourceFile*> sources{&users};
  if (lastRead) sources.push_back(&*lastRead);
  const ReplaceResult result = replacement.ReplaceUserFiles(sources);
  if (!result.replaced) {
    window.WriteLines(ChangedMeanwhileLines(result.changedFile));
    return false;
  }
  window.WriteReport(deleted, users.Count() - 1);
  if (!result.mayBeLost.empty()) window.WriteLines(MayBeLostLines(result.mayBeLost));
  LogAudit(s, "Pack (" + PassDescription(item, limit) + "): " + std::to_string(deleted) + " of " +
                  std::to_string(users.Count()) + " records removed");
  return true;
}

}  // namespace

std::string PassDescription(PackItem item, long limit) {
  switch (item) {
    case PackItem::MarkedUsers: break;
    case PackItem::ByLevel: return "level " + std::to_string(limit) + " and below";
    case PackItem::ByDays: return "absent " + std::to_string(limit) + " days or more";
  }
  return "marked users";
}

bool PackRemoves(PackItem item, long limit, const UserRecord& user, const ClockReading& today) {
  if (user.Attrib() & attrib::kNoKill) return false;
  switch (item) {
    case PackItem::MarkedUsers: return (user.Attrib() & attrib::kDeleted) != 0;
    case PackItem::ByLevel: return user.SecLvl() <= limit;
    case PackItem::ByDays: return DaysAbsent(user, today) >= limit;
  }
  return false;
}

bool RunPackPass(Session& s, PackView& view, PackItem item, long limit) {
  PassLeases leases;
  if (const std::vector<std::string> refused = leases.Take(s); !refused.empty()) {
    view.WriteLines(refused);
    return false;
  }
  try {
    return RemoveUsers(s, view, leases, item, limit);
  } catch (const PassAbandoned& abandoned) {
    view.EndList();
    view.WriteLines(ChangedMeanwhileLines(abandoned.changedFile));
  }
  return false;
}

void RunRemovalPass(Session& s, PackItem item, long limit) {
  PassWindow window(s, item, limit);
  RunPackPass(s, window, item, limit);
  window.WaitToContinue();
}

}  // namespace orv
