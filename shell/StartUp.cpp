/*
 * Takes the program from a bare console to the first shown record, and at the end closes the
 * board's files and draws the closing screen. The order of the start-up matters: ORV.CFG holds the
 * colours, so it is read before the main frame is drawn, and leftovers of an interrupted change
 * are dealt with before the data files are opened. The timer started near the beginning gives the
 * time that the closing screen reports.
 */
#include "shell/StartUp.h"

#include "platform/DosName.h"
#include "replacement/InterruptedReplacement.h"
#include "replacement/LeftoversLeftAlone.h"
#include "screens/AddUser.h"
#include "screens/RecordScreen.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Reads record 0 of a configuration file and closes it.
void ReadRecordZero(RecordFile& file, std::span<std::uint8_t> record) {
  file.ReadAt(0, record);
  file.Close();
}

std::string CentredLine(const std::string& text) {
  // A text of 20 characters gets 30 spaces before it; with an odd remainder the spare column falls
  // on the right.
  return Replicate(' ', (80 - static_cast<int>(text.size())) / 2) + text;
}

// Without ORV.CFG there are no colours for the box: it takes fixed ones.
[[noreturn]] void FatalProgramConfigNotFound(Session& s, const std::string& reason) {
  s.config.SetCol(Colour::ErrorTitle, 0x4A);
  s.config.SetCol(Colour::ErrorFrame, 0x4F);
  s.config.SetCol(Colour::ErrorSpare, 0x4E);
  s.config.SetCol(Colour::ErrorText, 0x4F);
  s.config.SetCol(Colour::Shadow, 0x07);
  s.Fatal(ErrorNumber::ProgramConfigNotFound, reason);
}

}  // namespace

void ReadProgramConfig(Session& s) {
  RecordFile file;
  const auto found = s.programFiles.Find("ORV.CFG");
  if (!found) FatalProgramConfigNotFound(s, s.programFiles.SearchedText("ORV.CFG"));
  // A file that was found but does not open gives the reason of the failed open first, then the
  // places searched.
  if (!file.Open(*found, ProgramConfig::kSize, FileAccess::ReadOnly)) {
    FatalProgramConfigNotFound(s, file.OpenFailure() + "; " + s.programFiles.SearchedText("ORV.CFG"));
  }
  ReadRecordZero(file, s.config.bytes());
}

void SetUpMainScreen(Session& s) {
  Screen& screen = s.ui.screen;
  WindowStack& w = s.ui.windows;
  screen.HideCursor();
  screen.SetBorderColour(s.Col(Colour::Border));
  w.ClrScr();
  DrawMainFrame(w, screen, s.config, kProgramVersion);
  // The help file is looked for in the program's own directory alone, while ORV.CFG goes through
  // the search of all the program's places.
  s.helpFilePath = FindDosName(s.programFiles.programDirectory(), "ORV.HLP");
}

void ReadBoardConfig(Session& s) { s.board.ReadConfig(); }

void StartUp(Session& s) {
  s.ui.windows.Reset(0x07);
  s.runTimer.Start(s.ui.console.Now());
  ReadProgramConfig(s);
  SetUpMainScreen(s);
  s.viewer.currentRecordNumber = 0;
  ReadBoardConfig(s);
  s.board.SetExtendedLastRead(s.board.Config().ExtendedLastRead());
  // Completing or cutting back changes the board's files, so a read-only run only names what it
  // finds.
  if (s.ReadOnly()) {
    NameLeftoversLeftAlone(s);
  } else {
    CompleteInterruptedReplacement(s);
    CutBackStoppedAddition(s);
  }
  s.board.OpenDataFiles();
  s.board.ReadSysInfo(s.viewer.sysInfo);
  // Reads record 0, the number set above, and needs the data files open.
  s.ReadCurrentRecords();
  s.ui.windows.SetTextAttr(s.Col(Colour::Value));
  DrawRecordLabels(s);
  ShowRecordValues(s);
}

std::string UsageTimeText(const std::string& elapsed) {
  // "hh:mm:ss"; the hours may have more digits.
  const auto firstColon = elapsed.find(':');
  // Offsets count from the first colon, so longer hours do no harm: in "123:04:05" it is at 3, the
  // minutes start at 4 and the seconds at 7.
  const std::string parts[3] = {elapsed.substr(0, firstColon), elapsed.substr(firstColon + 1, 2),
                                elapsed.substr(firstColon + 4, 2)};
  long value[3];
  std::string shown[3];
  for (int i = 0; i < 3; ++i) {
    // Only a two-digit part loses its leading zero: "05" becomes "5" and "00" becomes "0", while
    // "10" stays.
    shown[i] = parts[i].size() == 2 && parts[i][0] == '0' ? parts[i].substr(1) : parts[i];
    value[i] = StrToLong(parts[i]);
  }
  const auto suffix = [&](int i) { return value[i] == 1 ? "" : "s"; };
  std::string text;
  // Hours and minutes of zero are left out, the seconds always stand: "01:00:05" gives "1 hour, 5
  // seconds" and "00:02:00" gives "2 minutes & 0 seconds".
  if (value[0] > 0) text += shown[0] + " hour" + suffix(0) + ", ";
  if (value[1] > 0) text += shown[1] + " minute" + suffix(1) + " & ";
  text += shown[2] + " second" + suffix(2);
  return text.substr(0, 30);
}

void ShowExitScreen(Session& s) {
  s.board.Close();
  Screen& screen = s.ui.screen;
  WindowStack& w = s.ui.windows;
  screen.ShowCursor();
  screen.SetBorderColour(0);
  w.WholeScreenRegion();
  // The mask clears bit 7 of the attribute, the blink bit in PC text mode.
  w.SetTextAttr(w.entryZeroAttr() & 0x7F);
  w.ClrScr();
  const std::string line = "You have been drooling on your users for " +
                           UsageTimeText(s.runTimer.ElapsedText(s.ui.console.Now()));
  screen.WriteAt(1, 1 + (80 - static_cast<int>(line.size())) / 2, line, w.TextAttr());
  // Recolours the whole row after the text is written, so the bar also covers the blank columns on
  // both sides.
  screen.FillAttr(1, 1, 1, 80, s.ui.console.Monochrome() ? 0x70 : 0x1E);
  w.MoveCursor(4, 1);
  w.Write(CentredLine("Thanks for using the"));
  w.MoveCursor(6, 1);
  w.Write(CentredLine(std::string("Orvane ") + kProgramVersion));
  w.MoveCursor(8, 1);
}

}  // namespace orv
