/*
 * Offers a menu of four rankings and shows the chosen one as a ten-row table until Enter or Esc.
 * The menu's callback turns the item number into a TopTenKind, which selects both the texts and
 * the figures that SelectTopTen gathers from the user file. Each list is gathered anew when it is
 * opened, and its window closes when ShowList returns to the menu.
 */
#include "reports/TopTen.h"

#include "reports/TopTenTable.h"
#include "session/MenuCommand.h"
#include "session/ReportWindow.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

struct ListTexts {
  const char* title;
  const char* heading;
};

ListTexts TextsOf(TopTenKind kind) {
  switch (kind) {
    case TopTenKind::Callers:
      return {"\xB5 Top 10 Callers \xC6", "No   Name                                  Calls"};
    case TopTenKind::MessageWriters:
      return {"\xB5 Top 10 Message writers \xC6", "No   Name                                  Msg's"};
    case TopTenKind::Uploaders:
      return {"\xB5 Top 10 Uploaders \xC6", "No   Name                                   Kb."};
    case TopTenKind::Downloaders:
      return {"\xB5 Top 10 Downloaders \xC6", "No   Name                                   Kb."};
  }
  // Reached just for a value outside the four kinds, which gets empty texts.
  return {"", ""};
}

void ShowList(Session& s, TopTenKind kind) {
  WindowStack& w = s.ui.windows;
  const ListTexts texts = TextsOf(kind);
  ReportWindow window(s, {.row = 6, .column = 11, .height = 17, .width = 58, .title = texts.title,
                          .frameStyle = kDoubleTopFrame, .text = Colour::DialogText, .padded = false});
  ScopedWindow working = ShowWorking(s.ui);
  const TopTenTable table = SelectTopTen(s.board.users(), kind);
  // Writes through `w` name no window, so the notice has to go before the table is drawn in the
  // report window.
  working.Close();
  w.WriteInWindow(2, 5, texts.heading);
  // The table's lines: place, name and value cells between the edges.
  const auto line = [](char fill, const char* left, const char* middle, const char* right) {
    // Drawn from column 3, the edges fall on columns 3, 8, 46 and 54. The texts written below at
    // 5, 10 and 48, with widths 2, 35 and 5, therefore end at 6, 44 and 52 and leave a blank
    // beside each edge.
    return left + Replicate(fill, 4) + middle + Replicate(fill, 37) + middle + Replicate(fill, 7) + right;
  };
  w.WriteInWindow(3, 3, line('\xC4', "\xDA", "\xC2", "\xBF"));
  for (int row = 4; row <= 13; ++row) w.WriteInWindow(row, 3, line(' ', "\xB3", "\xB3", "\xB3"));
  w.WriteInWindow(14, 3, line('\xC4', "\xC0", "\xC1", "\xD9"));
  // Place i stands in table[i - 1] and on row i + 3, so places 1 to 10 fill the rows 4 to 13 drawn
  // above.
  for (int i = 1; i <= 10; ++i) {
    const TopTenPlace& place = table[static_cast<std::size_t>(i - 1)];
    w.WriteInWindow(i + 3, 5, PadLeft(LongToStr(i), 2));
    w.WriteInWindow(i + 3, 10, PadRight(place.name, 35));
    w.WriteInWindow(i + 3, 48, PadLeft(LongToStr(place.value), 5));
  }
  window.BottomTitle(std::string("\xB5 Press ") + kEnterGlyph + " to return \xC6");
  window.WaitEnterOrEsc(HelpTopic::TopTen);
}

}  // namespace

CommandResult ShowTopTen(Session& s) {
  // `enabled` has one character for each item; the 0 is the fifth, the dividing line, which is not
  // a choice.
  RunMenuCommand(s, {.place = {7, 30, 10, 26, s.Col(Colour::Shadow)},
                     .title = "  Top-10  ",
                     .items = {"Callers             ", "Message writers     ", "Uploaders in Kb.    ",
                               "Downloaders in Kb.  ", Replicate('\xC4', 22), "Return to viewer    "},
                     .enabled = "111101",
                     .helpPage = HelpTopic::TopTen,
                     .run = [&s](int item) {
                       // The item number is cast unchanged, so the order of the first four items
                       // and the values of TopTenKind must be changed together.
                       ShowList(s, static_cast<TopTenKind>(item));
                       return MenuStep::Again;
                     }});
  s.ui.screen.HideCursor();
  return CommandResult::SameRecord();
}

}  // namespace orv
