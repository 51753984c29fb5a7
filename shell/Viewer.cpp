#include "shell/Viewer.h"

#include <optional>

#include "screens/RecordScreen.h"
#include "shell/LiveView.h"
#include "tui/Keyboard.h"

namespace orv {

namespace {

// F12 arms the Alt layer for the next key, for desktops that keep Alt with
// the function keys (or Alt with letters) for themselves.
constexpr std::uint8_t kAltLayerScan = scan::kF12;

// The Alt key of a function key F1..F10 or a letter; other keys stay.
Key AltOf(Key key) {
  if (key.ch == 0 && key.scan >= scan::kF1 && key.scan <= scan::kF10) {
    return Key{0, static_cast<std::uint8_t>(scan::kAltF1 + (key.scan - scan::kF1))};
  }
  const bool letter = (key.ch >= 'a' && key.ch <= 'z') || (key.ch >= 'A' && key.ch <= 'Z');
  if (letter && key.scan != 0) return Key{0, key.scan};
  return key;
}

// The wheel steps through the records as cursor up and down do; other
// reports give no key (the key bar's clicks arrive as their keys).
Key KeyOfMouse(const MouseReport& m) {
  if (m.action == MouseAction::WheelUp) return Key{0, scan::kUp};
  if (m.action == MouseAction::WheelDown) return Key{0, scan::kDown};
  return Key{};
}

KeyBar BarForShift(const ShiftState& shift, bool altLayer) {
  if (shift.alt || altLayer) return KeyBar::Alt;
  if (shift.ctrl) return KeyBar::Ctrl;
  return KeyBar::Main;
}

// Waits for a key and runs the command bound to it; returns the key.
Key DispatchCommand(Session& s, LiveView& live) {
  Tui& ui = s.ui;
  // The wait ends on a key, a change of the held modifiers or a change of
  // the board's files; nothing wakes it while none of them happens. A key
  // already typed acts on what the screen showed when it was typed: changes
  // that came with it are followed after its command (a write meets the
  // lost-update check).
  while (!ui.keyboard.KeyWaiting(Mouse::Taken)) {
    live.Follow();
    ShowKeyBar(s, BarForShift(ui.console.Shift(), s.viewer.altLayer));
    ui.keyboard.Present();
    ui.console.WaitForInput(live.WaitLimit());
  }
  Key key = ui.keyboard.ReadKeyCodes(CtrlZ::Suspends, Pasted::Dropped, Mouse::Taken);
  live.KeyRead();
  if (key.IsMouse()) {
    key = KeyOfMouse(key.mouse);
    if (key.scan == 0) return key;
  }
  SoundEffect(ui.console, SoundKind::Tick);
  if (key.ch == 0 && key.scan == kAltLayerScan) {
    s.viewer.altLayer = !s.viewer.altLayer;
    return key;
  }
  if (s.viewer.altLayer) {
    s.viewer.altLayer = false;
    if (key.ch == 27) return Key{};  // Esc only leaves the layer
    key = AltOf(key);
  }
  s.viewer.commandKey = key;
  const DispatchTable& table = ViewerCommands();
  const auto& map = key.ch == 0 ? table.extended : table.ordinary;
  const auto it = map.find(key.ch == 0 ? key.scan : key.ch);
  if (it == map.end()) return key;
  const Binding& binding = it->second;
  if (binding.writes && s.ReadOnly()) {
    s.SayReadOnly();
    return key;
  }
  // The record a command picked becomes the viewer's inside the lending, so
  // that the count taken after the command keeps it within the files.
  const auto command = [&] {
    if (const std::optional<int> record = binding.command(s).record) s.viewer.currentRecordNumber = *record;
  };
  if (binding.files == FilesNeeded::Lent) s.board.Lend(s.viewer, command);
  else if (binding.files == FilesNeeded::LentClosed) s.board.Lend(s.viewer, command, BoardFiles::Lending::UserFilesClosed);
  else command();
  return key;
}

// One turn; returns the key it read.
Key ViewerTurn(Session& s, LiveView& live) {
  const Key key = DispatchCommand(s, live);
  // While a pass runs, the shown record is not read again (that would make
  // the pass give up); another record the sysop asked for is.
  if (s.viewer.currentRecordNumber != s.board.ShownRecord() || !s.board.PassRunning()) s.ReadCurrentRecords();
  ShowRecordValues(s);
  return key;
}

}  // namespace

void RunViewer(Session& s) {
  LiveView live(s);
  for (;;) {
    const Key key = ViewerTurn(s, live);
    if (key.ch == 27 && key.scan == scan::kEsc) return;
  }
}

}  // namespace orv
