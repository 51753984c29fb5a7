#include "maintenance/Pack.h"

#include <optional>

#include "maintenance/PackPass.h"
#include "maintenance/UserFileReplacement.h"
#include "session/MenuCommand.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {


// The window that asks for the level or the number of days.
struct LimitInput {
  int row, column, width;
  const char* prompt;
  int fieldColumn;
  long below;  // the first number refused
  bool help;   // F1 shows the help
};
constexpr LimitInput kLevelInput{12, 26, 28, "Input userlevel:", 20, 65536, true};
constexpr LimitInput kDaysInput{13, 24, 33, "Input number of days:", 25, 32768, false};

// The number typed, until it is one below input.below; none for Esc.
std::optional<long> EditLimit(Session& s, const LimitInput& input) {
  Tui& ui = s.ui;
  ui.screen.ShowCursor();
  const auto window = ScopedWindow::Padded(ui.windows, BoxSpec{.row = input.row,
                                                              .column = input.column,
                                                              .height = 5,
                                                              .width = input.width,
                                                              .textAttr = s.Col(Colour::DialogText),
                                                              .frameAttr = s.Col(Colour::WindowFrame),
                                                              .frameStyle = kDoubleTopFrame,
                                                              .shadowAttr = s.Col(Colour::Shadow)});
  ui.windows.WriteInWindow(2, 3, input.prompt);
  std::string field = "0";
  for (;;) {
    const EditResult edit = EditLine(ui, field, 2, input.fieldColumn, 5, 1, false, allowed::Digits(),
                                     input.help ? terminators::EnterEscF1() : terminators::EnterEsc());
    if (edit.terminator == scan::kF1) {
      ui.screen.HideCursor();
      s.Help(HelpTopic::Pack);
      ui.keyboard.FlushKeyboard();
      ui.screen.ShowCursor();
      continue;
    }
    if (edit.terminator == 27) break;
    long value = 0;
    if (TryStrToLong(field, value) && value < input.below) {
      ui.screen.HideCursor();
      return value;
    }
  }
  ui.screen.HideCursor();
  return std::nullopt;
}

// The limit typed and confirmed; none for Esc or No.
std::optional<long> AskLimit(Session& s, const LimitInput& input) {
  const std::optional<long> limit = EditLimit(s, input);
  if (!limit || !Confirm(s.ui)) return std::nullopt;
  return limit;
}

}  // namespace

CommandResult PackUsers(Session& s) {
  Tui& ui = s.ui;
  ui.screen.HideCursor();
  bool passRan = false;
  RunMenuCommand(s, {.place = {7, 26, 9, 28, s.Col(Colour::Shadow)},
                     .title = "  Pack  ",
                     .items = {"Marked users          ", "Purge by user level   ", "Time since last logon ",
                               std::string(24, '\xC4'), "Return to viewer      "},
                     .enabled = "11101",
                     .helpPage = HelpTopic::Pack,
                     .run = [&](int item) {
                       const auto removal = static_cast<PackItem>(item);
                       std::optional<long> limit;
                       switch (removal) {
                         case PackItem::MarkedUsers:
                           if (Confirm(ui)) limit = 0;
                           break;
                         case PackItem::ByLevel: limit = AskLimit(s, kLevelInput); break;
                         case PackItem::ByDays: limit = AskLimit(s, kDaysInput); break;
                       }
                       if (limit && MayReplaceUserFiles(s)) {
                         RunRemovalPass(s, removal, *limit);
                         passRan = true;
                       }
                       return MenuStep::Again;
                     }});
  ui.screen.HideCursor();
  return passRan ? CommandResult::ShowRecord(0) : CommandResult::SameRecord();
}

}  // namespace orv
