#include "search/UserPickList.h"

#include "search/FoundUsers.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The list window's inside holds 74 characters from its text column; a line
// keeps the last of them blank, so that a level behind a full city, with any
// record number up to 32767, stays clear of the scroll bar on the frame.
constexpr std::size_t kLineRoom = 73;
// One column wider than the 76 of the other lists for that blank.
constexpr int kListWidth = 77;

std::string UserListLine(int record, const UserRecord& user) {
  const std::string rest =
      PadRight(user.Name(), 35) + " " + PadRight(user.City(), 25) + " " + RightAligned(user.SecLvl(), 5);
  return NumberedLine(record, 3, rest, kLineRoom);
}

// A line for every record of the file: only the lines shown are made, from
// the records as the file holds them then; a record the file no longer
// holds shows its number alone.
class UserLines : public PickLines {
 public:
  explicit UserLines(const RecordFile& users) : users_(users), count_(users.Count()) {}
  int count() const override { return count_; }
  std::string_view Text(int index) const override {
    const int record = index - 1;
    UserRecord user;
    line_ = users_.TryReadAt(record, user.bytes()) ? UserListLine(record, user) : RightAligned(record, 3);
    return line_;
  }

 private:
  const RecordFile& users_;
  int count_;
  mutable std::string line_;
};

}  // namespace

CommandResult PickUserFromList(Session& s) {
  WindowStack& w = s.ui.windows;
  ScopedWindow working = ShowWorking(s.ui);
  const UserLines lines(s.board.users());
  working.Close();
  ScopedWindow list = ScopedWindow::Plain(
      w, BoxSpec{.row = 2, .column = 3, .height = 23, .width = kListWidth, .textAttr = s.Col(Colour::List),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kSingleFrame});
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "\xB4  List of " + LongToStr(lines.count()) + " users  \xC3");
  w.WriteTitle(5, s.Col(Colour::WindowTitle),
               std::string("\xB4 Press ") + kEnterGlyph + " to pick a user or ESC to exit \xC3");
  const int picked = PickList(s.ui, lines, 1, MakeAttr(14, 0));
  list.Close();
  s.ui.screen.SetCursorShape(CursorShape::Block);
  return CommandResult::ShowRecord(picked > 0 ? picked - 1 : 0);
}

}  // namespace orv
