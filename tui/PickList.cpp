#include "tui/PickList.h"

#include <algorithm>

#include "tui/Dialogs.h"
#include "tui/Keyboard.h"

namespace orv {

void PickItems::Add(std::string_view text, int record) {
  texts_.append(text);
  // The end offsets alone locate the texts: after "ab" and "cde" they are 2 and 5, so Text(2)
  // takes 3 characters from offset 2.
  ends_.push_back(texts_.size());
  records_.push_back(record);
}

// The result points into texts_, so a later Add may invalidate it. The index must lie in
// 1..count().
std::string_view PickItems::Text(int index) const {
  const auto i = static_cast<std::size_t>(index - 1);
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(texts_).substr(begin, ends_[i] - begin);
}

namespace {

constexpr int kTextColumn = 2;  // within the window, from its frame
// The lines one step of the mouse wheel moves the bar.
constexpr int kWheelLines = 3;

class PickListView {
 public:
  PickListView(Tui& ui, const PickLines& items, std::uint8_t barAttr)
      : ui_(ui),
        items_(items),
        barAttr_(barAttr),
        w_(ui.windows.current()),
        rows_(w_.height - 2),
        visible_(std::min(rows_, items.count())),
        scrolls_(items.count() > rows_) {}

  int visible() const { return visible_; }

  // The page with item `top` on the first interior row.
  void DrawPage(int top) const {
    // Clears the whole interior, so that a last page with fewer items keeps nothing of the page
    // before.
    ui_.screen.FillRect(w_.row + 1, w_.column + 1, rows_, w_.width - 2, ' ', w_.textAttr);
    for (int r = 1; r <= visible_ && top + r - 1 <= items_.count(); ++r) {
      ui_.windows.WriteInWindow(r, kTextColumn, items_.Text(top + r - 1));
    }
  }

  void DrawArrows() const {
    if (!scrolls_) return;
    ui_.screen.WriteAt(w_.row + 2, ArrowColumn(), "\x18", barAttr_);
    ui_.screen.WriteAt(w_.row + w_.height - 3, ArrowColumn(), "\x19", barAttr_);
  }

  void DrawScrollPosition(int item) const {
    if (scrolls_) DrawScrollBar(ui_, w_.row + 3, ArrowColumn(), item, items_.count(), w_.height - 7, barAttr_);
  }

  void Highlight(int row, bool on) const {
    ui_.screen.FillAttr(w_.row + row, w_.column + 1, 1, w_.width - 2, on ? barAttr_ : w_.textAttr);
  }

  // The interior row (1-based) of the cell pressed when it is one of the
  // first `rowsWithLines` rows; 0 elsewhere.
  int LineRowAt(const MouseReport& m, int rowsWithLines) const {
    const int row = m.row - w_.row;
    if (m.column <= w_.column || m.column >= ArrowColumn() || row < 1 || row > rowsWithLines) return 0;
    return row;
  }

  void WriteBarText(int row, int item) const {
    ui_.screen.WriteAt(w_.row + row, w_.column + kTextColumn, items_.Text(item), barAttr_);
  }

 private:
  int ArrowColumn() const { return w_.column + w_.width - 1; }

  Tui& ui_;
  const PickLines& items_;
  const std::uint8_t barAttr_;
  // Members are initialised in declaration order: rows_ needs w_, and visible_ and scrolls_ need
  // rows_, so these lines must keep their order.
  const WindowRecord& w_;
  const int rows_;
  const int visible_;
  const bool scrolls_;
};

// The bar's item C and its interior row R, and how the keys move them.
class PickListCursor {
 public:
  PickListCursor(Tui& ui, const PickListView& view, int count, int first)
      : ui_(ui), view_(view), count_(count), v_(view.visible()), c_(std::clamp(first, 1, count)) {}

  int item() const { return c_; }
  int row() const { return r_; }

  // Whether the key moves the bar; it is moved when it does.
  bool Move(std::uint8_t key) {
    switch (key) {
      case scan::kDown: Down(); break;
      case scan::kUp: Up(); break;
      case scan::kPgDn: PageDown(); break;
      case scan::kPgUp: PageUp(); break;
      case scan::kHome: Home(); break;
      case scan::kEnd: End(); break;
      default: return false;
    }
    return true;
  }

  // The bar on `item`, on the row it is on where the page allows, the page
  // drawn again.
  void JumpTo(int item) {
    c_ = std::clamp(item, 1, count_);
    const int top = std::clamp(c_ - r_ + 1, 1, std::max(1, count_ - v_ + 1));
    r_ = c_ - top + 1;
    view_.DrawPage(top);
  }

  // The bar onto the line of interior row `row` of the page shown.
  void MoveToRow(int row) {
    c_ += row - r_;
    r_ = row;
  }
  // The rows of the page shown that hold a line.
  int RowsWithLines() const { return r_ + std::min(v_ - r_, count_ - c_); }

 private:
  void Down() {
    if (c_ == count_) return;
    ++c_;
    if (++r_ > v_) {
      r_ = v_;
      ui_.windows.ScrollInterior('U');
    }
  }
  void Up() {
    if (c_ == 1) return;
    --c_;
    if (--r_ < 1) {
      r_ = 1;
      ui_.windows.ScrollInterior('D');
    }
  }
  void PageUp() {
    if (c_ == 1) return;
    if (r_ == 1) {
      c_ = std::max(1, c_ - v_);
      view_.DrawPage(c_);
    } else {
      c_ = c_ - r_ + 1;
    }
    r_ = 1;
  }
  // From the bottom row the next page is shown; elsewhere the bar goes to
  // the bottom row. Either way it stops on the last item.
  void PageDown() {
    if (c_ == count_) return;
    if (r_ == v_) {
      // With 25 items and 10 rows, item 10 on the bottom row leads to the page from 11 and to item
      // 20. The next page, from 21, holds 5 items, so the bar lands on row 5; r_ is worked out
      // while c_ is still 20.
      view_.DrawPage(c_ + 1);
      if (c_ + v_ <= count_) {
        c_ += v_;
      } else {
        r_ = count_ - c_;
        c_ = count_;
      }
    } else if (c_ + v_ - r_ <= count_) {
      c_ += v_ - r_;
      r_ = v_;
    } else {
      r_ += count_ - c_;
      c_ = count_;
    }
  }
  void Home() {
    if (c_ == 1) return;
    c_ = 1;
    r_ = 1;
    if (v_ != count_) view_.DrawPage(1);
  }
  void End() {
    if (c_ == count_) return;
    // The last page is a full one: 25 items in 10 rows start at item 16.
    if (v_ != count_) view_.DrawPage(count_ - v_ + 1);
    c_ = count_;
    r_ = v_;
  }

  Tui& ui_;
  const PickListView& view_;
  const int count_;
  const int v_;
  // The top item on the page is c_ - r_ + 1, so a move that changes this must also scroll or
  // redraw.
  int c_;
  int r_ = 1;
};

}  // namespace

int PickList(Tui& ui, const PickLines& items, int first, std::uint8_t barAttr, const PickKeyHandler& otherKeys) {
  if (items.count() == 0) return 0;
  const PickListView view(ui, items, barAttr);
  PickListCursor cursor(ui, view, items.count(), first);
  view.DrawPage(cursor.item());
  view.DrawArrows();
  for (;;) {
    view.DrawScrollPosition(cursor.item());
    view.Highlight(cursor.row(), true);
    const Key key = ui.keyboard.ReadKeyClick(Mouse::Taken);
    view.Highlight(cursor.row(), false);
    if (key.IsMouse()) {
      const MouseAction action = key.mouse.action;
      if (action == MouseAction::WheelUp || action == MouseAction::WheelDown) {
        for (int i = 0; i < kWheelLines; ++i) cursor.Move(action == MouseAction::WheelUp ? scan::kUp : scan::kDown);
      } else if (key.IsLeftPress()) {
        const int row = view.LineRowAt(key.mouse, cursor.RowsWithLines());
        if (row != 0 && row == cursor.row()) return cursor.item();
        if (row != 0) cursor.MoveToRow(row);
      }
      view.WriteBarText(cursor.row(), cursor.item());
      continue;
    }
    if (key.ch == 27) return 0;
    const bool moved = key.ch == 0 && cursor.Move(key.scan);
    if (!moved && key.ch != 13 && otherKeys) {
      if (const std::optional<int> item = otherKeys(key, cursor.item())) cursor.JumpTo(*item);
    }
    view.WriteBarText(cursor.row(), cursor.item());
    if (key.ch == 13) return cursor.item();
  }
}

}  // namespace orv
