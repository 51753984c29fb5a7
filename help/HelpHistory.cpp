/*
 * Keeps a bounded stack of pages; an older duplicate stays, because Push compares only with the
 * back.
 */
#include "help/HelpHistory.h"

namespace orv {

void HelpHistory::Push(int page) {
  if (!pages_.empty() && pages_.back() == page) return;
  if (static_cast<int>(pages_.size()) == kCapacity) pages_.erase(pages_.begin());
  pages_.push_back(page);
}

int HelpHistory::Back() {
  if (pages_.size() > 1) pages_.pop_back();
  return pages_.empty() ? 0 : pages_.back();
}

}  // namespace orv
