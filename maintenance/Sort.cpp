/*
 * Runs the Sort menu and shows each sort in a window of its own. The menu's callback either undoes
 * the last pass or, if the user files may be replaced, opens a SortWindow and hands it to
 * RunSortPass. The pass then drives that window: a heading for each phase, the bar's progress, and
 * the closing before any notice. The callback asks for the menu again after each choice.
 */
#include "maintenance/Sort.h"

#include "maintenance/SortPass.h"
#include "maintenance/UndoLastPass.h"
#include "replacement/PassMessages.h"
#include "session/MenuCommand.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"

namespace orv {

namespace {

// These are screen positions and must follow the window's box: columns 23 to 56 leave 3 cells on
// either side within its columns 20 to 59.
constexpr int kBarRow = 12, kBarColumn = 23, kBarWidth = 34;

// The sort's window: the phase headings and the bar beneath them.
class SortWindow final : public SortView {
 public:
  explicit SortWindow(Session& s)
      : s_(s),
        window_(ScopedWindow::Padded(s.ui.windows, BoxSpec{.row = 8,
                                                           .column = 20,
                                                           .height = 7,
                                                           .width = 40,
                                                           .textAttr = s.Col(Colour::List),
                                                           .frameAttr = s.Col(Colour::WindowFrame),
                                                           .frameStyle = kDoubleFrame,
                                                           .shadowAttr = s.Col(Colour::Shadow),
                                                           .shadowType = kLeftShadow,
                                                           .grow = true})),
        bar_(s.ui, ProgressBarPlace{kBarRow, kBarColumn, kBarWidth, s.Col(Colour::List)}) {}

  // The phase's heading, shown at once.
  void Phase(const char* heading, bool blockCursor) override {
    WindowStack& w = s_.ui.windows;
    w.ClrScr();
    // False leaves the cursor's shape as it is; it does not put another one back.
    if (blockCursor) s_.ui.screen.SetCursorShape(CursorShape::Block);
    w.WriteCentred(2, heading);
    // The sorting phase reports no progress, so its heading has to be brought to the screen here.
    s_.ui.keyboard.Present();
  }
  void Start(long total) override { bar_.Start(total); }
  void Show(long done) override { bar_.Show(done); }
  void Written() override { s_.ui.keyboard.Present(); }
  void Over() override { window_.Close(); }
  void Notice(const std::vector<std::string>& lines) override { ShowPassNotice(s_, lines); }

 private:
  Session& s_;
  ScopedWindow window_;
  BarProgress bar_;
};

}  // namespace

CommandResult SortUsers(Session& s) {
  // The first four items stand in the order of SortOrder's values, because the item number is cast
  // to it: item 1 is LevelName, item 4 TimesLastCall. The fifth is a dividing line and is
  // disabled.
  MenuCommand menu{.place = {7, 22, 10, 35, s.Col(Colour::Shadow)},
                   .title = "  Sort  ",
                   .items = {"Security-level -  Name      ", "Times called   -  Name      ",
                             "Last called    -  Name      ", "Times called   -  Last call ",
                             std::string(29, '\xC4'), "Return to viewer            "},
                   .enabled = "111101",
                   .helpPage = HelpTopic::Sort,
                   .run = {}};
  std::string enabled;
  const int undoItem = AddUndoItem(s, menu, enabled);
  menu.run = [&](int item) {
    // Tested first, because the undo item's number is not a sort order.
    if (item == undoItem) {
      UndoLastPass(s);
    } else if (MayReplaceUserFiles(s)) {
      SortWindow window(s);
      RunSortPass(s, window, static_cast<SortOrder>(item));
    }
    return MenuStep::Again;
  };
  RunMenuCommand(s, menu);
  s.ui.windows.SetTextAttr(s.Col(Colour::Value));
  // The viewer stays at its record number, which may belong to another user after a sort.
  return CommandResult::SameRecord();
}

}  // namespace orv
