#include "screens/RecordEditor.h"

#include <array>
#include <string>

#include "screens/RecordForm.h"
#include "screens/RecordFormTexts.h"
#include "screens/RecordScreen.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kValueColumn = 18;
constexpr int kPasswordRow = 5;

// The rows of kFields are matched to these names by position alone, so a field added here needs
// its layout at the same place there.
enum Field { kName, kCity, kPassword, kSecLvl, kLastTime, kLastDate, kTimesPosted, kHighMsgRead, kTimes, kUps,
             kUpK, kDowns, kDownK, kFieldCount };

struct FieldLayout {
  int row;
  int maxLength;
  const CharSet& (*allowed)();
};

// In the order the fields are visited.
constexpr std::array<FieldLayout, kFieldCount> kFields{{
    {3, 35, allowed::AllChars},  {4, 25, allowed::AllChars},  {5, 15, allowed::Printable},
    {7, 5, allowed::Digits},     {9, 5, allowed::DigitsColon}, {10, 8, allowed::DigitsMinus},
    {12, 5, allowed::Digits},    {13, 5, allowed::Digits},    {15, 5, allowed::Digits},
    {17, 5, allowed::Digits},    {18, 5, allowed::Digits},    {20, 5, allowed::Digits},
    {21, 5, allowed::Digits},
}};

// Getter and setter stand together so that loading and storing run over the same table and cover
// the same fields.
struct NumberField {
  Field field;
  std::uint16_t (UserRecord::*get)() const;
  void (UserRecord::*set)(std::uint16_t);
};

constexpr NumberField kNumbers[] = {
    {kSecLvl, &UserRecord::SecLvl, &UserRecord::SetSecLvl},
    {kTimesPosted, &UserRecord::TimesPosted, &UserRecord::SetTimesPosted},
    {kHighMsgRead, &UserRecord::HighMsgRead, &UserRecord::SetHighMsgRead},
    {kTimes, &UserRecord::Times, &UserRecord::SetTimes},
    {kUps, &UserRecord::Ups, &UserRecord::SetUps},
    {kUpK, &UserRecord::UpK, &UserRecord::SetUpK},
    {kDowns, &UserRecord::Downs, &UserRecord::SetDowns},
    {kDownK, &UserRecord::DownK, &UserRecord::SetDownK},
};

using WorkingCopy = std::array<std::string, kFieldCount>;

WorkingCopy MakeWorkingCopy(const UserRecord& r) {
  WorkingCopy texts;
  texts[kName] = r.Name();
  texts[kCity] = r.City();
  texts[kPassword] = r.Password();
  texts[kLastTime] = r.LastTime();
  texts[kLastDate] = r.LastDate();
  for (const NumberField& n : kNumbers) texts[n.field] = LongToStr((r.*n.get)());
  return texts;
}

void StoreField(std::size_t field, const std::string& text, UserRecord& r) {
  switch (field) {
    case kName: r.SetName(CapitalizeName(text)); return;
    case kCity: r.SetCity(text); return;
    case kPassword: r.SetPassword(PasswordCasing(text)); return;
    case kLastTime: r.SetLastTime(TimeOfText(text)); return;
    case kLastDate: r.SetLastDate(DateOfText(text)); return;
    default: break;
  }
  for (const NumberField& n : kNumbers) {
    if (n.field == field) (r.*n.set)(NumberOfText(text));
  }
}

// Only the fields whose text was edited are stored (and re-cased), so that a
// save changes no field the sysop did not touch.
void StoreEditedFields(const WorkingCopy& shown, const WorkingCopy& edited, UserRecord& r) {
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    if (edited[f] != shown[f]) StoreField(f, edited[f], r);
  }
}

// Each text padded to its field, so that nothing of a record shown before
// stays beside it (numbers thus appear left-aligned).
void DrawWorkingCopy(Session& s, const WorkingCopy& texts) {
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    s.ui.screen.WriteAt(kFields[f].row, kValueColumn, PadRight(texts[f], kFields[f].maxLength), s.Col(Colour::Value));
  }
}

// Every character of the password's place on screen becomes ○.
void MaskPassword(Session& s) {
  Screen& screen = s.ui.screen;
  screen.HideCursor();
  for (int c = kValueColumn; c < kValueColumn + 15; ++c) {
    // Blanks stay, so the padding behind a short password is not masked. Only the screen changes;
    // the form field keeps the real text.
    if (screen.CharAt(kPasswordRow, c) != ' ') screen.WriteAt(kPasswordRow, c, "\x09", s.Col(Colour::Value));
  }
  screen.ShowCursor();
}

}  // namespace

void EditRecord(Session& s, int recordNumber, UserRecord& record) {
  Tui& ui = s.ui;
  ShowKeyBar(s, KeyBar::Blank);
  const WorkingCopy texts = MakeWorkingCopy(record);
  ui.windows.WriteTitle(1, s.Col(Colour::Counter), "[ Editing User record # " + LongToStr(recordNumber) + " ]");
  DrawWorkingCopy(s, texts);
  MaskPassword(s);

  std::vector<RecordFormField> fields;
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    fields.push_back(RecordFormField{kFields[f].row, kValueColumn, kFields[f].maxLength, &kFields[f].allowed(), texts[f]});
  }
  const bool modified = RunRecordForm(s, fields, HelpTopic::Editor, UpOnFirstField::WrapToLast, [&](std::size_t) { MaskPassword(s); });

  if (modified && AskSaveChanges(ui)) {
    WorkingCopy edited;
    for (std::size_t f = 0; f < kFieldCount; ++f) edited[f] = fields[f].text;
    StoreEditedFields(texts, edited, record);
    s.board.WriteUserRecordsOrFatalError(recordNumber, record, s.viewer.lastRead);
  }
  ui.windows.WriteTitle(1, s.Col(Colour::Value), std::string(35, '\xCD'));
}

CommandResult EditShownRecord(Session& s) {
  EditRecord(s, s.viewer.currentRecordNumber, s.viewer.user);
  return CommandResult::SameRecord();
}

}  // namespace orv
