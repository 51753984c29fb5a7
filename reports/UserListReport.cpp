#include "reports/UserListReport.h"

#include "reports/ColumnChooser.h"
#include "reports/ListDestinations.h"
#include "reports/UserListText.h"
#include "tui/Dialogs.h"
#include "tui/Menu.h"
#include "tui/PickList.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

enum class Destination { None, Screen, File, Printer };

Destination ChooseDestination(Session& s) {
  OpenMenuWindow(s.ui, s.config, MenuWindow{7, 29, 9, 22, MakeAttr(7, 0), "  Destination  "});
  MenuRecord menu = ProgramMenu(
      s.config,
      {"Screen           ", "File             ", "Printer (LPT1:)  ", Replicate('\xC4', 18), "Return to viewer "},
      "11101");
  const int item = ChooseFromMenu(s.ui, menu, [&s] { s.Help("005_01"); });
  s.ui.windows.ClosePaddedWindow();
  switch (item) {
    case 1: return Destination::Screen;
    case 2: return Destination::File;
    case 3: return Destination::Printer;
    default: return Destination::None;
  }
}

std::vector<std::string> BuildList(Session& s, const ColumnChoice& chosen) {
  RecordFile file;
  if (!file.Open(s.BoardFile("USERS.BBS"), UserRecord::kSize)) {
    s.Fatal(ErrorNumber::UsersNotReopened, file.path().filename().string() + ": " + file.openError().message());
  }
  ShowWorking(s.ui);
  std::vector<std::string> lines = UserListLines(file, chosen, s.ui.console.Now());
  file.Close();
  s.ui.windows.ClosePaddedWindow();
  return lines;
}

// Every user, the heading and the ruler included, in a full-screen list.
void ShowListOnScreen(Session& s, const std::vector<std::string>& lines) {
  WindowStack& w = s.ui.windows;
  PickItems items;
  for (const auto& line : lines) items.Add(line);
  const auto users = static_cast<long>(lines.size()) - 2;
  w.OpenWindow(BoxSpec{1, 1, 25, 80, s.Col(Colour::List), s.Col(Colour::WindowFrame), 1, 0, 0, false});
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "\xB4  List of " + LongToStr(users) + " users  \xC3");
  w.WriteTitle(5, s.Col(Colour::WindowTitle), "\xB4  Press ESC to exit  \xC3");
  PickList(s.ui, items, 1, MakeAttr(14, 0));
  w.CloseWindow();
}

}  // namespace

void UserListReport(Session& s) {
  ColumnChoice chosen{};
  if (!ChooseColumns(s, chosen)) return;
  const Destination destination = ChooseDestination(s);
  if (destination == Destination::None) return;
  const std::vector<std::string> lines = BuildList(s, chosen);
  switch (destination) {
    case Destination::Screen: ShowListOnScreen(s, lines); break;
    case Destination::File: ListToFile(s, UserListReportText(lines), chosen[kPasswordColumn]); break;
    case Destination::Printer: ListToPrinter(s, UserListReportText(lines)); break;
    case Destination::None: break;
  }
}

}  // namespace orv
