/*
 * Removes users from the user file by marking, level or days absent, copying the kept records to
 * the new files and listing the others. RunRemovalPass opens the window and hands it to
 * RunPackPass, which runs a PackRun through PairPass::Run. PackRun supplies the steps: Write reads
 * and sorts out the records, and the report and log texts are built from the counts it leaves, so
 * they hold figures only after it. PackRemoves alone decides who goes, and the view only shows it.
 */
#include "maintenance/PackPass.h"

#include <cstdio>
#include <optional>

#include "data/RecordBlockReader.h"
#include "data/UserFigures.h"
#include "platform/Cp437.h"
#include "replacement/PairPass.h"
#include "replacement/PassMessages.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The progress count is written every this many records.
constexpr int kCountEvery = 25;
constexpr int kCityColumn = 40, kFigureColumn = 60;

// The \xB4 and \xC3 at the ends are the CP437 frame joints that tie the title into the window's
// top line.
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
    // No new line follows: the cursor goes back to column 1, so the next count or removed user
    // overwrites this number.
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
    // Five blanks, the width WriteCount uses, wipe the last count left at the start of the line.
    w_.Write("     ");
    s_.ui.keyboard.Present();
  }

  // "  12 users has been deleted from your userfile ≈ 33.33%"
  void WriteReport(long deleted, int lastRecordNumber) override {
    w_.NewLine();
    // One record has no other to count against; nothing is removed from it.
    const double percent = lastRecordNumber > 0 ? static_cast<double>(deleted) * 100 / lastRecordNumber : 0;
    // The share is of the last record number, not of the record count: 12 removed from 37 records
    // gives 12 * 100 / 36, shown as 33.33.
    char figure[32];
    std::snprintf(figure, sizeof figure, "%3.2f", percent);
    Coloured(Colour::List, RightAligned(deleted, 12));
    Coloured(Colour::DialogText, " users has been deleted from your userfile \xF7 ");
    Coloured(Colour::List, std::string(figure) + "%");
    w_.NewLine();
  }

  void Notice(const std::vector<std::string>& lines) override {
    w_.NewLine();
    for (const std::string& line : lines) w_.WriteLine(line);
  }

  // Not part of PackView: only RunRemovalPass calls it, so a pass shown through another view does
  // not wait for a key here.
  void WaitToContinue() {
    w_.WriteTitle(5, s_.Col(Colour::WindowTitle), PressEnterToContinue());
    s_.ui.keyboard.WaitEnterOrEsc();
  }

 private:
  // Sets DialogText again afterwards, so plain writes that follow need not set a colour.
  void Coloured(Colour colour, const std::string& text) {
    w_.SetTextAttr(s_.Col(colour));
    w_.Write(text);
    w_.SetTextAttr(s_.Col(Colour::DialogText));
  }

  Session& s_;
  // Must stay declared before window_: members are built in declaration order, and window_ is
  // opened through this reference.
  WindowStack& w_;
  ScopedWindow window_;
};

// The pack's own part of the pass over the pair: the users it keeps, in
// file order, and its report.
class PackRun final : public PairPass {
 public:
  PackRun(Session& s, PackView& view, PackItem item, long limit)
      : PairPass(s, view), view_(view), item_(item), limit_(limit) {}

 private:
  std::vector<std::string> Write() override {
    SourceFile& users = ReadUsers();
    // Null when there is no LASTREAD.BBS to carry along; the pass then writes the user file alone.
    SourceFile* lastRead = ReadLastRead();
    UserFileReplacement& replacement = Replacement();
    // Read once, so that a pass running over midnight measures every user against the same day.
    const ClockReading today = session().ui.console.Now();
    records_ = users.Count();
    UserRecord user;
    RecordBlockReader userRecords = users.InFileOrder();
    std::optional<RecordBlockReader> lastReadRecords;
    if (lastRead) lastReadRecords.emplace(lastRead->InFileOrder());
    for (int record = 0; record < records_; ++record) {
      // Comes before this record is read, hence record - 1: at record 1 it shows 0, at 26 it shows
      // 25, at 51 it shows 50.
      if (record % kCountEvery == 1) view_.WriteCount(record - 1);
      const auto userBytes = userRecords.NextOrRuntimeError().bytes;
      user.Assign(userBytes);
      // Read for removed users too. Both readers must advance one record each time round, or the
      // LASTREAD records after the first removal would go to the wrong users.
      const auto lastReadBytes =
          lastReadRecords ? lastReadRecords->NextOrRuntimeError().bytes : std::span<const std::uint8_t>();
      if (!PackRemoves(item_, limit_, user, today)) {
        // The bytes go over as they were read, not rebuilt from `user`. Both appends belong to the
        // same turn of the loop, which keeps record n of one new file matched to record n of the
        // other.
        replacement.AppendUser(userBytes);
        if (lastRead) replacement.AppendLastRead(lastReadBytes);
        continue;
      }
      ++deleted_;
      // The number is the one in the old file; kept users after it move down in the new one. The
      // name is turned from CP437 into UTF-8 for the log.
      removed_.push_back("Pack removed record #" + std::to_string(record) + ": " + Cp437GlyphsToUtf8(user.Name()));
      view_.WriteRemoved(record, user,
                         item_ == PackItem::ByLevel ? RightAligned(user.SecLvl(), 5)
                                                    : RightAligned(DaysAbsent(user, today), 4) + " days");
    }
    // Below, equal counts mean that nobody is left, and the lines saying so are returned instead
    // of an empty list. A file without records ends the same way, with 0 equal to 0.
    view_.EndList();
    // No user file the board or this program could open again.
    if (deleted_ == records_) return EveryUserRemovedLines();
    return {};
  }

  void Report() override { view_.WriteReport(deleted_, records_ - 1); }

  // Counts against all records, unlike the window's percentage: "Pack (level 10 and below): 12 of
  // 37 records removed".
  std::string LogLine() const override {
    return "Pack (" + PassDescription(item_, limit_) + "): " + std::to_string(deleted_) + " of " +
           std::to_string(records_) + " records removed";
  }

  // Each user removed, named in ORV.LOG, so that what the pass took is
  // readable afterwards.
  std::vector<std::string> LogDetails() const override { return removed_; }

  // The same object PairPass was given, kept here as a PackView for the calls PairPassView does
  // not have.
  PackView& view_;
  std::vector<std::string> removed_;
  const PackItem item_;
  const long limit_;
  // Both counts are set in Write and read by Report and LogLine.
  int records_ = 0;
  long deleted_ = 0;
};

}  // namespace

std::string PassDescription(PackItem item, long limit) {
  switch (item) {
    case PackItem::MarkedUsers: break;
    case PackItem::ByLevel: return "level " + std::to_string(limit) + " and below";
    case PackItem::ByDays: return "absent " + std::to_string(limit) + " days or more";
  }
  return "marked users";
}

// No-Kill is tested first and outweighs even the deletion mark. Both limits are inclusive: level
// 10 removes a user at 10 and keeps one at 11, 30 days removes a user absent 30 days and keeps one
// at 29. A limit of 0 days reaches everyone without No-Kill, as DaysAbsent is never below 0.
// UserTally::Count must follow any change made here.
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
  return PackRun(s, view, item, limit).Run();
}

// The result is not needed: the wait comes either way, so that a notice can be read as well as a
// report. The window closes only after the key, when `window` goes out of scope.
void RunRemovalPass(Session& s, PackItem item, long limit) {
  PassWindow window(s, item, limit);
  RunPackPass(s, window, item, limit);
  window.WaitToContinue();
}

}  // namespace orv
