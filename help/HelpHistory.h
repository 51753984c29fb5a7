#pragma once
// The pages the sysop has seen, newest last, at most 40; Alt-F1 goes back
// along them. One history lasts for the whole run of the program.
#include <vector>

namespace orv {

class HelpHistory {
 public:
  static constexpr int kCapacity = 40;

  // Adds the page unless it is already the newest; the oldest entry makes
  // room when the history is full.
  void Push(int page);
  // Drops the newest page when more than one is held and returns the newest
  // remaining one; 0 when the history is empty.
  int Back();
  const std::vector<int>& pages() const { return pages_; }

 private:
  std::vector<int> pages_;
};

}  // namespace orv
