/*
 * Asks which columns to list, then where the list goes, and reads the user file only once both
 * answers are in. The column choice travels by reference from the chooser through the menu's
 * callback to the list builder. The screen gets the lines as a pick list, while the file and the
 * printer get them as one finished text. Both ways out return to the same record.
 */
#include "reports/UserListReport.h"

#include "reports/ColumnChooser.h"
#include "reports/ListDestinations.h"
#include "reports/UserListText.h"
#include "session/MenuCommand.h"
#include "tui/Dialogs.h"
#include "tui/PickList.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The values are the positions of the menu's first three items, because the item number is cast
// straight to this type. Reordering the menu means reordering these.
enum class Destination { Screen = 1, File, Printer };

// The list built from USERS.BBS by build(file, chosen, today) while the
// "Working..." notice stands.
template <typename Build>
auto BuildList(Session& s, const ColumnChoice& chosen, Build build) {
  // The notice lasts until this function returns, so the result is complete before it goes and the
  // list is shown or sent after it.
  const ScopedWindow working = ShowWorking(s.ui);
  return build(s.board.users(), chosen, s.ui.console.Now());
}

// Every user, the heading and the ruler included, in a full-screen list.
void ShowListOnScreen(Session& s, const PickItems& lines) {
  WindowStack& w = s.ui.windows;
  // The heading and the ruler are lines too: 12 lines mean 10 users.
  const long users = lines.count() - 2;
  const ScopedWindow window =
      ScopedWindow::Plain(w, BoxSpec{.row = 1, .column = 1, .height = 25, .width = 80, .textAttr = s.Col(Colour::List),
                                     .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kSingleFrame});
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "\xB4  List of " + LongToStr(users) + " users  \xC3");
  w.WriteTitle(5, s.Col(Colour::WindowTitle), "\xB4  Press ESC to exit  \xC3");
  PickList(s.ui, lines, 1, MakeAttr(14, 0));
}

void ListTo(Session& s, const ColumnChoice& chosen, Destination destination) {
  if (destination == Destination::Screen) {
    ShowListOnScreen(s, BuildList(s, chosen, UserListLines));
    return;
  }
  // The printer takes the code page; the file is written as ORV.INI asks.
  const ListEncoding encoding =
      destination == Destination::File ? s.settings.listEncoding : ListEncoding::CodePage;
  // The whole report is in memory before either output function is called.
  const std::string report = BuildList(s, chosen, [encoding](RecordFile& file, const ColumnChoice& columns,
                                                             const ClockReading& today) {
    return UserListReportText(file, columns, today, encoding);
  });
  // The file output is also told whether the password column was chosen.
  if (destination == Destination::File) ListToFile(s, report, chosen[kPasswordColumn]);
  else ListToPrinter(s, report);
}

}  // namespace

CommandResult UserListReport(Session& s) {
  ColumnChoice chosen{};
  if (!ChooseColumns(s, chosen)) return CommandResult::SameRecord();
  RunMenuCommand(s, {.place = {7, 29, 9, 22, MakeAttr(7, 0)},
                     .title = "  Destination  ",
                     .items = {"Screen           ", "File             ", "Printer (LPT1:)  ", Replicate('\xC4', 18),
                               "Return to viewer "},
                     .enabled = "11101",
                     .helpPage = HelpTopic::ListDestination,
                     .run = [&](int item) {
                       ListTo(s, chosen, static_cast<Destination>(item));
                       return MenuStep::Close;
                     },
                     .closesBeforeItem = true});
  return CommandResult::SameRecord();
}

}  // namespace orv
