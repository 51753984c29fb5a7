#include "screens/SystemInfo.h"

#include "screens/RecordForm.h"
#include "screens/RecordScreen.h"
#include "session/ReportWindow.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Window column 3 plus the 23 characters of either label, so that editing starts exactly on the
// value already drawn.
constexpr int kEditColumn = 26;
constexpr int kCallsRow = 2, kCallerRow = 4;
// The counter is typed in five characters; a stored counter that needs more
// gets the width of any 32-bit number.
constexpr int kCallsWidth = 5, kWideCallsWidth = 11;

}  // namespace

CommandResult EditSystemInfo(Session& s) {
  ShowKeyBar(s, KeyBar::Blank);
  WindowStack& w = s.ui.windows;
  ReportWindow window(s, {.row = 8, .column = 8, .height = 7, .width = 64, .title = "  Calls made to system  "});
  window.BottomTitle("  Press F1 for help  ");
  const std::string calls = LongToStr(s.viewer.sysInfo.CallCount());
  const std::string caller = s.viewer.sysInfo.LastCaller();
  w.WriteInWindow(kCallsRow, 3, "Calls made to system : " + calls);
  w.WriteInWindow(kCallerRow, 3, "Last user online     : " + caller);

  const int callsWidth = static_cast<int>(calls.size()) > kCallsWidth ? kWideCallsWidth : kCallsWidth;
  std::vector<RecordFormField> fields{
      {kCallsRow, kEditColumn, callsWidth, &allowed::DigitsMinus(), calls},
      {kCallerRow, kEditColumn, static_cast<int>(SysInfoRecord::kLastCallerMax), &allowed::AllChars(), caller},
  };
  const bool modified = RunRecordForm(s, fields, HelpTopic::Calls, UpOnFirstField::Stay);
  if (modified && AskSaveChanges(s.ui)) {
    s.viewer.sysInfo.SetCallCount(static_cast<std::int32_t>(StrToLong(fields[0].text)));
    s.viewer.sysInfo.SetLastCaller(fields[1].text);
    s.board.WriteSysInfoOrRuntimeError(s.viewer.sysInfo);
  }
  return CommandResult::SameRecord();
}

}  // namespace orv
