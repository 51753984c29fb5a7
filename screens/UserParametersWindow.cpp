#include "screens/UserParametersWindow.h"

#include <array>

#include "screens/RecordForm.h"
#include "screens/RecordFormTexts.h"
#include "screens/RecordScreen.h"
#include "session/ReportWindow.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Label and value columns count from the screen, the edit column from the window. The 15
// characters up to "[" put the value at 27 + 15 = 42, and the window's column 25 makes that 42 -
// 25 = 17 inside it.
constexpr int kLabelColumn = 27, kValueColumn = 42, kEditColumn = 17;
// Screen row of the window's interior row 0.
constexpr int kInteriorOrigin = 4;

struct ParameterRow {
  int screenRow;
  const char* label;
  int maxLength;
  // A function rather than a pointer to a set, called when the fields are built; the form keeps
  // the address of the set it returns.
  const CharSet& (*allowedChars)();
};

// These values index the row table, the texts and the form fields alike, so a new field must take
// the same place in all of them. kFieldCount stays last to give their number.
enum Field { kDataPhone, kHomePhone, kCredit, kPending, kTodayK, kElapsed, kScreenLength, kFieldCount };

constexpr std::array<ParameterRow, kFieldCount> kRows{{
    {6, "DataPhone   : [            ]", 12, allowed::DigitsMinus},
    {7, "HomePhone   : [            ]", 12, allowed::DigitsMinus},
    {9, "Credit      : [     ]", 5, allowed::Digits},
    {10, "Pending     : [     ]", 5, allowed::Digits},
    {12, "Today's DL  : [     ] Kb.", 5, allowed::DigitsMinus},
    {14, "Elapsed     : [   ]", 3, allowed::DigitsMinus},
    {16, "Screen Len. : [  ]", 2, allowed::Digits},
}};

// Every value becomes text here, numbers included, because the form edits nothing else.
std::vector<RecordFormField> FieldsOf(const UserRecord& r) {
  const std::array<std::string, kFieldCount> texts{
      r.DataPhone(),        r.HomePhone(),        LongToStr(r.Credit()),       LongToStr(r.Pending()),
      LongToStr(r.TodayK()), LongToStr(r.Elapsed()), LongToStr(r.ScreenLength()),
  };
  std::vector<RecordFormField> fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    fields.push_back(RecordFormField{kRows[i].screenRow - kInteriorOrigin, kEditColumn, kRows[i].maxLength,
                               &kRows[i].allowedChars(), texts[i]});
  }
  return fields;
}

void StoreFields(const std::vector<RecordFormField>& f, UserRecord& r) {
  r.SetDataPhone(f[kDataPhone].text);
  r.SetHomePhone(f[kHomePhone].text);
  // Five digits can exceed 16 bits: 70000 is stored as 70000 - 65536 = 4464.
  r.SetCredit(NumberOfText(f[kCredit].text));
  r.SetPending(NumberOfText(f[kPending].text));
  // Today's download and the elapsed minutes may be negative, so the low 16 bits are read as
  // signed: "-5" becomes 65531 and then -5 again.
  r.SetTodayK(static_cast<std::int16_t>(NumberOfText(f[kTodayK].text)));
  r.SetElapsed(static_cast<std::int16_t>(NumberOfText(f[kElapsed].text)));
  r.SetScreenLength(NumberOfText(f[kScreenLength].text));
}

}  // namespace

void EditSpecialParameters(Session& s, int recordNumber, UserRecord& record) {
  ShowKeyBar(s, KeyBar::Blank);
  const std::uint8_t list = s.Col(Colour::List), info = s.Col(Colour::InfoText);
  ReportWindow window(s, {.row = 4, .column = 25, .height = 15, .width = 32, .title = "  Special User Parameters  "});
  window.BottomTitle("  Press F1 for help  ");

  std::vector<RecordFormField> fields = FieldsOf(record);
  // The label is drawn before the value, so that a value longer than its
  // brackets stays whole and the brackets come back when it is shortened.
  const auto draw = [&](std::size_t i) {
    s.ui.screen.WriteAt(kRows[i].screenRow, kLabelColumn, kRows[i].label, list);
    s.ui.screen.WriteAt(kRows[i].screenRow, kValueColumn, fields[i].text, info);
  };
  for (std::size_t i = 0; i < kFieldCount; ++i) draw(i);

  const bool modified = RunRecordForm(s, fields, HelpTopic::SpecialParameters, UpOnFirstField::WrapToLast, draw);
  if (modified && AskSaveChanges(s.ui)) {
    StoreFields(fields, record);
    s.board.WriteUserRecordsOrFatalError(recordNumber, record, s.viewer.lastRead);
  }
}

CommandResult EditShownUserParameters(Session& s) {
  // The viewer's own record is passed by reference, so saved changes are in the viewer without a
  // reload.
  EditSpecialParameters(s, s.viewer.currentRecordNumber, s.viewer.user);
  return CommandResult::SameRecord();
}

}  // namespace orv
