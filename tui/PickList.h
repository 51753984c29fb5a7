#pragma once
// PickList: a scrolling list of texts inside the window on top of the window
// stack, with a bar, paging, scroll arrows and a scroll bar; it returns the
// index of the text chosen. The caller opens and titles the window before
// and closes it afterwards.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/Tui.h"

namespace orv {

// The lines a pick list shows, numbered from 1.
class PickLines {
 public:
  virtual ~PickLines() = default;
  virtual int count() const = 0;
  // The text of a line, valid until the next call.
  virtual std::string_view Text(int index) const = 0;
};

// The lines of a pick list, numbered from 1, held in one buffer and released
// together. Each line keeps beside its text the record number it stands for
// (kNoRecord for lines such as headings), so that a pick leads to its record
// whatever the text shows.
class PickItems : public PickLines {
 public:
  static constexpr int kNoRecord = -1;

  void Add(std::string_view text, int record = kNoRecord);
  int count() const override { return static_cast<int>(records_.size()); }
  bool empty() const { return records_.empty(); }
  std::string_view Text(int index) const override;
  int Record(int index) const { return records_[static_cast<std::size_t>(index - 1)]; }

 private:
  std::string texts_;
  std::vector<std::size_t> ends_;
  std::vector<int> records_;
};

// A key the list does not use itself (anything but Enter, Esc and the keys
// that move the bar), with the item under the bar: the item to put the bar
// on, with the lines drawn again (they may have changed); none to go on as
// before.
using PickKeyHandler = std::function<std::optional<int>(const Key& key, int item)>;

// Shows the items from `first` (1-based; callers pass 1) with the bar on it
// and returns the index chosen with Enter, or 0 for Esc (or no items). A
// click on a line moves the bar there, a click on the bar chooses its line;
// the wheel moves the bar three lines. The
// texts are written from the window's interior column 2 and must fit its
// width; the bar, the arrows and the scroll bar use barAttr. Other keys go
// to otherKeys when there is one.
int PickList(Tui& ui, const PickLines& items, int first, std::uint8_t barAttr, const PickKeyHandler& otherKeys = {});

}  // namespace orv
