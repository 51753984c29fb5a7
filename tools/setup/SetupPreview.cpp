/*
 * Paints a full sample screen in the colours of the given config, so that a colour can be judged
 * where it is used. PreviewPartOf picks the kind of window for a colour, and the Preview
 * constructor draws the main screen with a made-up user and then opens that window on top. The
 * colours are read while drawing, so a changed config needs a new Preview to show.
 */
#include "tools/setup/SetupPreview.h"

#include "boardview/NumberedErrorBox.h"
#include "boardview/RecordView.h"
#include "data/UserRecord.h"
#include "tui/Menu.h"

namespace orv {

namespace {

// The first flag byte, 0x81, has its highest and lowest bits set. DrawDialog writes the matching
// "X------X" as fixed text, so a change here has to be made there as well.
UserRecord SampleUser() {
  UserRecord user;
  user.SetName("Kari Nordmann");
  user.SetCity("Troms\x9B, Norway");
  user.SetPassword("secret");
  user.SetSecLvl(100);
  user.SetLastTime("21:45");
  user.SetLastDate("12-18-26");
  user.SetAttrib(attrib::kDeleted | 0x04);
  user.SetFlag(0, 0x81);
  user.SetFlag(1, 0x10);
  user.SetTimesPosted(42);
  user.SetHighMsgRead(1234);
  user.SetTimes(318);
  user.SetUps(12);
  user.SetUpK(2048);
  user.SetDowns(57);
  user.SetDownK(8190);
  return user;
}

}  // namespace

PreviewPart PreviewPartOf(Colour colour) {
  switch (colour) {
    case Colour::MenuFrame:
    case Colour::MenuTitle:
    case Colour::MenuText:
    case Colour::MenuBar:
      return PreviewPart::Menu;
    case Colour::FieldActive:
    case Colour::InfoText:
    case Colour::WindowTitle:
    case Colour::WindowFrame:
    case Colour::List:
    case Colour::DialogText:
    case Colour::Pointer:
    case Colour::FlagText:
      return PreviewPart::Dialog;
    // The menu and the dialog are drawn with the Shadow colour too; this case decides that the
    // error box is the one shown for it.
    case Colour::Shadow:
    case Colour::ErrorTitle:
    case Colour::ErrorFrame:
    case Colour::ErrorText:
    case Colour::ErrorSpare:
      return PreviewPart::ErrorBox;
    // A colour without a case of its own, such as Border, is shown on the main screen alone.
    default:
      return PreviewPart::MainScreen;
  }
}

Preview::Preview(Tui& ui, const ProgramConfig& config, PreviewPart part) : ui_(ui) {
  Screen& screen = ui.screen;
  WindowStack& w = ui.windows;
  screen.HideCursor();
  screen.SetBorderColour(config.Col(Colour::Border));
  DrawMainFrame(w, screen, config, "Setup");
  DrawRecordLabels(screen, config);
  const UserRecord user = SampleUser();
  DrawRecordValues(w, screen, config, RecordShown{user, 7, 212, ui.console.Now()});
  DrawKeyBar(screen, config, KeyBar::Main);
  // The window comes last because it has to lie over the record and the key bar. Keeping it in
  // window_ holds it open after the constructor returns; for MainScreen window_ stays empty.
  switch (part) {
    case PreviewPart::Menu: window_.emplace(DrawMenu(config)); break;
    case PreviewPart::Dialog: window_.emplace(DrawDialog(config)); break;
    case PreviewPart::ErrorBox: window_.emplace(DrawErrorBox(config)); break;
    case PreviewPart::MainScreen: break;
  }
}

ScopedWindow Preview::DrawMenu(const ProgramConfig& config) {
  WindowStack& w = ui_.windows;
  ScopedWindow window = ScopedWindow::Padded(w, MenuBox(config, MenuPlace{6, 27, 9, 28, config.Col(Colour::Shadow)}));
  w.WriteTitle(2, config.Col(Colour::MenuTitle), " Pack ");
  // The string of digits has one place for each item, with 0 at the dividing line in fourth place.
  // The drawing call below needs its full name, as this method's own name hides the free function.
  MenuRecord menu = ProgramMenu(config,
                                {"Purge deleted users   ", "Purge by user level   ", "Purge by days absent  ",
                                 std::string(24, '\xC4'), "Return to viewer      "},
                                "11101");
  menu.choice = 2;
  ::orv::DrawMenu(ui_, menu);
  return window;
}

ScopedWindow Preview::DrawDialog(const ProgramConfig& config) {
  WindowStack& w = ui_.windows;
  ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 4, .column = 6, .height = 13, .width = 50, .textAttr = config.Col(Colour::InfoText),
                 .frameAttr = config.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                 .shadowAttr = config.Col(Colour::Shadow), .shadowType = kLeftShadow});
  w.WriteTitle(2, config.Col(Colour::WindowTitle), " Flags of Kari Nordmann ");
  // These texts are placed by screen row and column, not relative to the box. Moving the box from
  // row 4, column 6 means moving each of them by the same amount.
  Screen& screen = ui_.screen;
  screen.WriteAt(5, 8, "Use the cursor keys to move, X to set a flag", config.Col(Colour::InfoText));
  screen.WriteAt(7, 18, "12345678", config.Col(Colour::DialogText));
  const char* const banks[] = {"Flag A = ", "Flag B = ", "Flag C = ", "Flag D = "};
  // Banks 0 to 3 land on rows 8 to 11, their marks at column 18 under the digits. Only the first
  // row uses FieldActive, so the active and the plain colour are seen side by side.
  for (int bank = 0; bank < 4; ++bank) {
    screen.WriteAt(8 + bank, 9, banks[bank], config.Col(Colour::List));
    screen.WriteAt(8 + bank, 18, bank == 0 ? "X------X" : "--------",
                   config.Col(bank == 0 ? Colour::FieldActive : Colour::List));
  }
  screen.WriteAt(13, 9, FlagDescriptionLine(config, 0, 1), config.Col(Colour::FlagText));
  screen.WriteAt(14, 9, FlagDescriptionLine(config, 0, 8), config.Col(Colour::FlagText));
  screen.WriteAt(10, 34, "\xCD\x10", config.Col(Colour::Pointer));
  screen.WriteAt(10, 37, "Deleted", config.Col(Colour::List));
  return window;
}

ScopedWindow Preview::DrawErrorBox(const ProgramConfig& config) {
  return OpenNumberedErrorBox(ui_, config, ErrorNumber::QuestionnaireNotFound, " to return  ");
}

}  // namespace orv
