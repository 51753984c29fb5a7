/*
 * Shows the four flag bytes of the current user as text fields of eight characters and lets the
 * form code edit them. The fields stand in bank order, so a field's index serves as its bank
 * number both for the descriptions shown below the form and for the save. The user record changes
 * only when the sysop agrees to save after the form ends.
 */
#include "screens/FlagsEditor.h"

#include "screens/RecordForm.h"
#include "screens/RecordScreen.h"
#include "tui/Dialogs.h"
#include "tui/HighlightForm.h"
#include "tui/ScopedWindow.h"

namespace orv {

namespace {

// The window covers columns 20..58 and rows 1..24; the form's positions are
// relative to its interior.
constexpr int kLeft = 20, kTop = 1, kRight = 58, kBottom = 24;
// The fields stand on every second row, 6, 8, 10 and 12; the eight descriptions fill rows 15 to
// 22.
constexpr int kFieldColumn = 41, kFirstFieldRow = 6, kDescriptionColumn = 22, kFirstDescriptionRow = 15;
constexpr int kBanks = 4, kBitsPerBank = 8;

// Banks count from 0 but bits from 1, hence the minus 1 in the row: bit 8 lands on row 15 + 8 - 1
// = 22.
void WriteDescriptions(Session& s, int bank) {
  for (int bit = 1; bit <= kBitsPerBank; ++bit) {
    s.ui.screen.WriteAt(kFirstDescriptionRow + bit - 1, kDescriptionColumn, FlagDescriptionLine(s.config, bank, bit),
                        s.Col(Colour::FlagText));
  }
}

}  // namespace

CommandResult EditFlags(Session& s) {
  Tui& ui = s.ui;
  Screen& screen = ui.screen;
  ShowKeyBar(s, KeyBar::Blank);
  const std::uint8_t info = s.Col(Colour::InfoText);
  ScopedWindow window = ScopedWindow::Plain(
      ui.windows, BoxSpec{.row = kTop, .column = kLeft, .height = kBottom - kTop + 1, .width = kRight - kLeft + 1,
              .textAttr = info, .frameAttr = info, .frameStyle = kDoubleSidedFrame});
  ui.windows.WriteTitle(2, s.Col(Colour::WindowTitle), "\xB4 Change users flags \xC3");
  screen.WriteAt(3, 29, "Edit the users flags:", info);
  std::vector<HighlightFormField> fields;
  for (int bank = 0; bank < kBanks; ++bank) {
    const int row = kFirstFieldRow + 2 * bank;
    screen.WriteAt(row, 30, std::string("Flag ") + static_cast<char>('A' + bank) + "  =  ", info);
    // The form wants positions relative to the window: bank 2 is on screen row 10, which becomes
    // row 9, and column 41 becomes 21.
    fields.push_back(HighlightFormField{row - kTop, kFieldColumn - kLeft, 8, FlagText(s.viewer.user.Flag(bank))});
  }
  // Bank 0 is described before the form runs; the callback below then replaces the lines with
  // those of the field it is given.
  WriteDescriptions(s, 0);

  const HighlightFormOptions options{
      s.Col(Colour::FieldActive),
      s.Col(Colour::List),
      allowed::FlagChars(),
      "12345678",
      s.Col(Colour::DialogText),
      [&](std::size_t field) { WriteDescriptions(s, static_cast<int>(field)); },
      [&] { ShowFormHelp(s, HelpTopic::Flags); },
  };
  ui.keyboard.StuffKey(kStuffedInsert);  // the form starts in overwrite mode
  screen.ShowCursor();
  RunHighlightForm(ui, fields, options);
  screen.HideCursor();

  if (AskSaveChanges(ui)) {
    // The edited texts live in the fields until here, and all four banks are converted before the
    // single write.
    for (int bank = 0; bank < kBanks; ++bank) {
      s.viewer.user.SetFlag(bank, FlagTextToByte(fields[static_cast<std::size_t>(bank)].text));
    }
    s.board.WriteUserRecordsOrFatalError(s.viewer.currentRecordNumber, s.viewer.user, s.viewer.lastRead);
  }
  window.Close();
  screen.HideCursor();
  return CommandResult::SameRecord();
}

}  // namespace orv
