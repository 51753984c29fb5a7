/*
 * Paints a user record's screen in layers, with the colours of the configuration. DrawMainFrame
 * has to come first, since the lines of DrawRecordLabels run into its right edge; the labels then
 * supply the brackets between which DrawRecordValues writes. The values can be drawn again for
 * another record without the labels, because fields of varying length are padded over what stood
 * there. The key bars are a table of their own, indexed by KeyBar.
 */
#include "boardview/RecordView.h"

#include "data/UserFigures.h"
#include "platform/ScanCodes.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// A label with an opening bracket is 15 characters long from column 3, so the bracket stands in
// column 17 and the value follows it.
constexpr int kValueColumn = 18;
// The record counter on the top frame line; at its widest, with five-digit
// numbers, "[ User # 32767 of 32767 ]".
constexpr int kCounterColumn = 3;
constexpr std::size_t kWidestCounter = 25;

struct Label {
  int row, column;
  const char* text;
};

// A closing bracket stands at kValueColumn plus the width DrawRecordValues pads to: 18 + 35 = 53
// for the name, 18 + 5 = 23 for a number. The two have to change together.
constexpr Label kLabels[] = {
    {3, 3, "Name        : ["}, {3, 53, "]"},
    {4, 3, "City        : ["}, {4, 43, "]"},
    {5, 3, "Password    : ["}, {5, 33, "]"},
    {7, 3, "Security    : ["}, {7, 23, "]"},
    {9, 3, "Last time   : ["}, {9, 23, "]"},
    {10, 3, "Last date   : ["}, {10, 26, "]  ("}, {10, 35, "days)"},
    {4, 63, "Deleted"}, {5, 63, "Screen Clear"}, {6, 63, "More?"}, {7, 63, "ANSI"},
    {8, 63, "No-Kill"}, {9, 63, "Ignore DL hours"}, {10, 63, "ANSI Editor"},
    {12, 3, "TimesPosted : ["}, {13, 3, "HighMsgRead : ["}, {15, 3, "Times online: ["},
    {17, 3, "No. of UL's : ["}, {12, 23, "]"}, {13, 23, "]"}, {15, 23, "]"}, {17, 23, "]"},
    {18, 3, "Uploaded    : ["}, {18, 23, "] Kb."},
    {19, 3, "                          (Ratio:"},
    {20, 3, "No. of DL's : ["}, {20, 23, "]"},
    {21, 3, "Downloaded  : ["}, {21, 23, "] Kb."},
    {16, 61, "Flag A ="}, {17, 61, "Flag B ="}, {18, 61, "Flag C ="}, {19, 61, "Flag D ="},
};

// One bar per KeyBar value, in the order of the enum. The literals are broken after each \xB3
// because a hex escape takes in all hex digits that follow it, and the next label starts with a
// digit.
const char* const kKeyBars[] = {
    "1 Help \xB3" "2 Edit \xB3" "3 Attr \xB3" "4 Flag \xB3" "5 Find \xB3" "6 Stats\xB3" "7 Pack \xB3" "8 Add  \xB3"
    "9 List \xB3" "0 Top10 ",
    "1 Call \xB3" "2 Last \xB3" "3 Misc \xB3" "4 Sort \xB3" "5 Quest\xB3" "6 DL/UL\xB3" "7 Glob \xB3" "8 Limit\xB3"
    "9 Dump \xB3" "0       ",
    "1      \xB3" "2      \xB3" "3      \xB3" "4      \xB3" "5 Prev \xB3" "6      \xB3" "7      \xB3" "8      \xB3"
    "9      \xB3" "0       ",
    "1      \xB3" "2      \xB3" "3      \xB3" "4      \xB3" "5      \xB3" "6      \xB3" "7      \xB3" "8      \xB3"
    "9      \xB3" "0      ",
};

// The largest value, 65535, fills the five columns exactly; 42 gets three blanks in front, which
// wipe the digits of an earlier number.
std::string Number5(std::uint16_t n) { return RightAligned(n, 5); }

}  // namespace

void DrawMainFrame(WindowStack& w, Screen& screen, const ProgramConfig& config, std::string_view version) {
  screen.WriteAt(24, 1, std::string(80, ' '), config.Col(Colour::Value));
  w.DrawBox(BoxSpec{.row = 1, .column = 1, .height = 23, .width = 80, .textAttr = config.Col(Colour::MainText),
                    .frameAttr = config.Col(Colour::MainFrame), .frameStyle = kDoubleFrame});
  // Written after the box, whose bottom line is row 23, or the frame would cover the title.
  screen.WriteAt(23, 4, "\xB5  O.R.V. " + std::string(version) + "  \xC6", config.Col(Colour::Title));
}

void DrawRecordLabels(Screen& screen, const ProgramConfig& config) {
  const std::uint8_t text = config.Col(Colour::MainText), frame = config.Col(Colour::MainFrame);
  for (const Label& l : kLabels) screen.WriteAt(l.row, l.column, l.text, text);
  screen.WriteAt(14, 70, "12345678", config.Col(Colour::Counter));
  // The vertical line goes first, because the lines of rows 3 and 12 put their corner and branch
  // over it. Each horizontal line is 1 + 21 + 1 = 23 characters long and so ends in column 80, on
  // the main frame's edge.
  screen.FillRect(3, 58, 18, 1, 0xB3, frame);
  const std::string line(21, '\xC4');
  screen.WriteAt(3, 58, "\xDA" + line + "\xB6", frame);
  screen.WriteAt(12, 58, "\xC3" + line + "\xB6", frame);
  screen.WriteAt(21, 58, "\xC0" + line + "\xB6", frame);
}

void DrawRecordValues(WindowStack& w, Screen& screen, const ProgramConfig& config, const RecordShown& shown) {
  const UserRecord& u = shown.user;
  const std::uint8_t value = config.Col(Colour::Value), text = config.Col(Colour::MainText);

  // Record 12 of 340 gives 9 + 4 + 4 + 3 + 2 = 22 characters, so three frame characters follow.
  // The counter must not exceed kWidestCounter, as their number is an unsigned difference.
  const std::string counter =
      "[ User # " + RightAligned(shown.recordNumber, 4) + " of " + LongToStr(shown.lastRecordNumber) + " ]";
  w.WriteTitle(1, config.Col(Colour::Counter), counter);
  // Five-digit numbers widen the counter: the frame behind a narrower one is
  // drawn again, so that no character of an earlier counter stays.
  screen.WriteAt(1, kCounterColumn + static_cast<int>(counter.size()),
                 std::string(kWidestCounter - counter.size(), '\xCD'), config.Col(Colour::MainFrame));
  w.SetTextAttr(value);
  screen.WriteAt(3, kValueColumn, PadRight(u.Name(), 35), value);
  screen.WriteAt(4, kValueColumn, PadRight(u.City(), 25), value);
  // One mark for each character: the screen shows the password's length but not its text.
  screen.WriteAt(5, kValueColumn, PadRight(std::string(u.Password().size(), '\x09'), 15), value);
  screen.WriteAt(7, kValueColumn, Number5(u.SecLvl()), value);
  screen.WriteAt(9, kValueColumn, PadRight(u.LastTime(), 5), value);
  screen.WriteAt(10, kValueColumn, PadRight(u.LastDate(), 8), value);
  // A count of five digits takes the blank before "days)": a shorter one
  // writes that blank again, so that no digit of an earlier count stays.
  const std::string days = RightAligned(DaysSinceDate(u.LastDate(), shown.today), 4);
  screen.WriteAt(10, 30, days, value);
  if (days.size() == 4) screen.WriteAt(10, 34, " ", text);

  const std::string marks = AttribMarks(u.Attrib());
  // Mark k stands beside the label in row 4 + k, from "Deleted" in row 4 to "ANSI Editor" in row
  // 10.
  for (int k = 0; k < 7; ++k) screen.WriteAt(4 + k, 61, marks.substr(static_cast<std::size_t>(k), 1), value);
  // Recolours the seven letters of the label "Deleted", and sets them back to the plain colour for
  // a record that is not deleted.
  screen.FillAttr(4, 63, 1, 7, (u.Attrib() & attrib::kDeleted) ? config.Col(Colour::Highlight) : text);

  screen.WriteAt(12, kValueColumn, Number5(u.TimesPosted()), value);
  screen.WriteAt(13, kValueColumn, Number5(u.HighMsgRead()), value);
  screen.WriteAt(15, kValueColumn, Number5(u.Times()), value);
  screen.WriteAt(17, kValueColumn, Number5(u.Ups()), value);
  screen.WriteAt(18, kValueColumn, Number5(u.UpK()), value);

  const RatioText ratio = DownloadUploadRatio(u.UpK(), u.DownK());
  screen.WriteAt(19, 37, ratio.left + ":" + ratio.right + " \xF2 " + ratio.percent, value);
  // 41 is column 37 plus the colon and the three characters around \xF2. Texts of 1, 1 and 2
  // characters put the tail in column 45; its blanks wipe the end of a longer ratio.
  const int tail = 41 + static_cast<int>(ratio.left.size() + ratio.right.size() + ratio.percent.size());
  screen.WriteAt(19, tail, "%)      ", text);

  screen.WriteAt(20, kValueColumn, Number5(u.Downs()), value);
  screen.WriteAt(21, kValueColumn, Number5(u.DownK()), value);
  for (int bank = 0; bank < 4; ++bank) screen.WriteAt(16 + bank, 70, FlagText(u.Flag(bank)), value);
}

void DrawKeyBar(Screen& screen, const ProgramConfig& config, KeyBar bar) {
  screen.WriteAt(25, 1, KeyBarText(bar), config.Col(Colour::Highlight));
}

std::string_view KeyBarText(KeyBar bar) { return kKeyBars[static_cast<int>(bar)]; }

std::uint8_t KeyBarFirstScan(KeyBar bar) {
  switch (bar) {
    case KeyBar::Alt: return scan::kAltF1;
    case KeyBar::Ctrl: return scan::kCtrlF1;
    default: return scan::kF1;
  }
}

}  // namespace orv
