#include "search/UserPickList.h"

#include <numeric>

#include "search/FoundUsers.h"
#include "search/SearchFold.h"
#include "search/UserListOrder.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// A line for every record of the file, in the order chosen: only the lines
// shown are made, from the records as the file holds them then; a record
// the file no longer holds shows its number alone.
class UserLines : public PickLines {
 public:
  explicit UserLines(const RecordFile& users) : users_(users), order_(static_cast<std::size_t>(users.Count())) {
    std::iota(order_.begin(), order_.end(), 0);
  }
  int count() const override { return static_cast<int>(order_.size()); }
  std::string_view Text(int index) const override {
    const int record = RecordAt(index);
    UserRecord user;
    line_ = users_.TryReadAt(record, user.bytes()) ? UserSummaryLine(record, user) : RightAligned(record, 5);
    return line_;
  }
  int RecordAt(int index) const { return order_[static_cast<std::size_t>(index - 1)]; }
  // The record numbers from line 1 on.
  const std::vector<int>& order() const { return order_; }
  // The same records in another order.
  void Reorder(std::vector<int> order) { order_ = std::move(order); }

 private:
  const RecordFile& users_;
  std::vector<int> order_;
  mutable std::string line_;
};

// F3 and the letters typed in the list: the order goes round, and the bar
// goes to the first name that begins with the letters typed.
class ListKeys {
 public:
  ListKeys(Session& s, UserLines& lines) : s_(s), lines_(lines) {}

  void ShowTitle() const {
    const WindowRecord& w = s_.ui.windows.current();
    s_.ui.screen.WriteAt(w.row, w.column + 1, std::string(static_cast<std::size_t>(w.width - 2), '\xC4'),
                         w.frameAttr);
    std::string title = "\xB4  List of " + LongToStr(lines_.count()) + " users";
    if (order_ != ListOrder::File) title += ", " + std::string(ListOrderName(order_));
    if (!typed_.empty()) title += ": " + typed_;
    s_.ui.windows.WriteTitle(2, s_.Col(Colour::WindowTitle), title + "  \xC3");
  }

  std::optional<int> operator()(const Key& key, int item) {
    if (key == Key{0, scan::kF3}) {
      order_ = NextListOrder(order_);
      typed_.clear();
      lines_.Reorder(OrderUsers(Keys(), order_));
      ShowTitle();
      return 1;
    }
    if (key.ch == 8) return Typed(typed_.substr(0, typed_.empty() ? 0 : typed_.size() - 1), item);
    if (key.ch >= 32 && key.ch != 127) {
      // The bar moved away from what was typed: the letters start anew.
      const bool onTyped = !typed_.empty() && NameAt(item).starts_with(SearchFold(typed_));
      return Typed((onTyped ? typed_ : std::string()) + static_cast<char>(key.ch), item);
    }
    return std::nullopt;
  }

 private:
  const std::vector<UserSortKey>& Keys() {
    if (!keys_) {
      keys_ = ReadUserSortKeys(s_.board.users(), s_.ui.console.Now());
      // The list keeps the records it counted: the board may have added or
      // cut some since.
      keys_->resize(static_cast<std::size_t>(lines_.count()));
    }
    return *keys_;
  }
  std::string_view NameAt(int item) {
    const auto record = static_cast<std::size_t>(lines_.RecordAt(item));
    return record < Keys().size() ? std::string_view(Keys()[record].name) : std::string_view();
  }

  // The bar on the first name beginning with `typed`; a buzz and nothing
  // changed when none does.
  std::optional<int> Typed(const std::string& typed, int item) {
    if (typed.empty()) {
      typed_.clear();
      ShowTitle();
      return item;
    }
    const std::optional<std::size_t> at = FirstNameBeginningWith(Keys(), lines_.order(), typed);
    if (!at) {
      SoundEffect(s_.ui.console, SoundKind::ErrorSignal);
      return std::nullopt;
    }
    typed_ = typed;
    ShowTitle();
    return static_cast<int>(*at) + 1;
  }

  Session& s_;
  UserLines& lines_;
  ListOrder order_ = ListOrder::File;
  std::string typed_;
  std::optional<std::vector<UserSortKey>> keys_;
};

}  // namespace

CommandResult PickUserFromList(Session& s) {
  WindowStack& w = s.ui.windows;
  ScopedWindow working = ShowWorking(s.ui);
  UserLines lines(s.board.users());
  working.Close();
  ScopedWindow list = ScopedWindow::Plain(
      w, BoxSpec{.row = 2, .column = 3, .height = 23, .width = 76, .textAttr = s.Col(Colour::List),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kSingleFrame});
  ListKeys keys(s, lines);
  keys.ShowTitle();
  w.WriteTitle(5, s.Col(Colour::WindowTitle),
               std::string("\xB4 Press ") + kEnterGlyph + " to pick a user or ESC to exit \xC3");
  ShowSearchKeyBar(s, {{3, "Order"}});
  const int picked = PickList(s.ui, lines, 1, MakeAttr(14, 0), std::ref(keys));
  list.Close();
  s.ui.screen.SetCursorShape(CursorShape::Block);
  return CommandResult::ShowRecord(picked > 0 ? lines.RecordAt(picked) : 0);
}

}  // namespace orv
