#include "shell/Viewer.h"

#include "screens/RecordScreen.h"
#include "tui/Keyboard.h"

namespace orv {

namespace {

// How often the wait for a key looks at the shift state.
constexpr int kShiftPollMs = 50;

KeyBar BarForShift(const ShiftState& shift) {
  if (shift.alt) return KeyBar::Alt;
  if (shift.ctrl) return KeyBar::Ctrl;
  return KeyBar::Main;
}

}  // namespace

Key DispatchCommand(Session& s) {
  Tui& ui = s.ui;
  while (!ui.keyboard.KeyWaiting()) {
    ShowKeyBar(s, BarForShift(ui.console.Shift()));
    ui.keyboard.Present();
    ui.console.WaitForInput(kShiftPollMs);
  }
  const Key key = ui.keyboard.ReadKeyCodes();
  s.commandKey = key;
  SoundEffect(ui.console, 1);
  const DispatchTable& table = ViewerCommands();
  const auto& map = key.ch == 0 ? table.extended : table.ordinary;
  const auto it = map.find(key.ch == 0 ? key.scan : key.ch);
  if (it != map.end()) it->second(s);
  return key;
}

Key ViewerTurn(Session& s) {
  const Key key = DispatchCommand(s);
  s.usersFile.Seek(s.currentRecordNumber);
  s.usersFile.Read(s.user.bytes());
  if (s.extendedLastRead) {
    s.lastReadFile.Seek(s.currentRecordNumber);
    s.lastReadFile.Read(s.lastRead.bytes());
  }
  ShowRecordValues(s);
  return key;
}

void RunViewer(Session& s) {
  for (;;) {
    const Key key = ViewerTurn(s);
    if (key.ch == 27 && key.scan == scan::kEsc) return;
  }
}

}  // namespace orv
