#include "screens/ProgramInfo.h"

#include "session/ReportWindow.h"
#include "tui/Dialogs.h"

namespace orv {

CommandResult ShowProgramInfo(Session& s) {
  WindowStack& w = s.ui.windows;
  ReportWindow window(s, {.row = 8, .column = 20, .height = 9, .width = 40, .title = "  Program Information  ",
                          .text = Colour::Highlight, .frame = Colour::Highlight, .titles = Colour::Highlight});
  w.WriteCentred(3, std::string("Version number: ") + kProgramVersion);
  w.WriteCentred(5, std::string("Compilation date: ") + kCompilationDate);
  window.BottomTitle(std::string("  Press ") + kEnterGlyph + " to continue  ");
  window.WaitEnterOrEsc(HelpTopic::ProgramInfo);
  s.Help(HelpTopic::ProgramInfo);
  return CommandResult::SameRecord();
}

}  // namespace orv
