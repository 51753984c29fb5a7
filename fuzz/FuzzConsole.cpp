#include "fuzz/FuzzConsole.h"

#include "fuzz/FuzzTargets.h"

namespace orv::fuzz {

namespace {

// More Esc keys than any stack of windows needs to close.
constexpr int kMostEscapes = 32;

}  // namespace

Key FuzzConsole::ReadKey() {
  if (!keys_.empty()) {
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  FuzzCheck(++escapes_ <= kMostEscapes, "the screen does not end on Esc");
  return Key{27, 0x01};
}

}  // namespace orv::fuzz
