/*
 * Writes the viewed user's profile, with the questionnaire answers when they are found, to a file
 * named after the record number, then offers to post it. The file is written before the question
 * because PostProfileMessage posts that very file. Missing answers cost no more than an error
 * notice, whereas a failed write ends the program before the offer is made.
 */
#include "reports/ProfileDump.h"

#include "data/AnswersFile.h"
#include "data/RecordFile.h"
#include "data/UserFigures.h"
#include "platform/ProgramEnd.h"
#include "platform/ReplaceFile.h"
#include "reports/ProfileDumpText.h"
#include "reports/ProfileMessage.h"
#include "session/ReportWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The two boxes opened through this share one middle: 19 + 42 / 2 and 11 + 58 / 2 both give 40.
ReportBox DumpWindow(int column, int width) {
  return ReportBox{.row = 8, .column = column, .height = 5, .width = width, .frameStyle = kDoubleSidedFrame};
}

void WriteDumpFileOrRuntimeError(const std::filesystem::path& file, const std::string& text) {
  const std::error_code ec =
      ReplaceFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                  ReplacementAccess::OwnerOnly);
  if (ec) RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), file.filename().string() + " write");
}

bool WantsMessage(Session& s) {
  WindowStack& w = s.ui.windows;
  const ReportWindow window(s, DumpWindow(11, 58));
  w.WriteCentred(2, "Do you want to generate a message for the user ? (y/N)");
  std::uint8_t answer = 0;
  while (answer != 'Y' && answer != 'N') {
    // Enter and Esc count as the default N; a key that is neither these nor Y or N in either case
    // keeps the loop waiting.
    const Key key = s.ui.keyboard.ReadKeyClick();
    answer = key.ch == 13 || key.ch == 27 ? 'N' : UpCaseChar(key.ch);
  }
  return answer == 'Y';
}

}  // namespace

CommandResult DumpUserProfile(Session& s) {
  WindowStack& w = s.ui.windows;
  const std::string fileName = LongToStr(s.viewer.currentRecordNumber) + ".ORV";
  ReportWindow window(s, DumpWindow(19, 42));
  w.WriteCentred(2, "Dumping user info. to file \"" + fileName + "\"");

  const auto lines = ReadAnswerLines(AnswersFilePath(s.config, s.board.Directory()));
  if (!lines) s.Error(ErrorNumber::DumpQuestionnaireNotFound);
  // An empty result can mean no answers file or no entry for this user; `lines` tells the two
  // apart below, so that one of the errors is shown, not both.
  const auto answers = lines ? FindAnswers(*lines, s.viewer.user.Name(), kDumpHeaderMark) : std::nullopt;
  const std::int32_t days = DaysSinceDate(s.viewer.user.LastDate(), s.ui.console.Now());
  WriteDumpFileOrRuntimeError(s.board.File(fileName.c_str()),
                              ProfileDumpText(s.viewer.user, s.viewer.currentRecordNumber, days, answers));
  if (lines && !answers) s.Error(ErrorNumber::DumpUserNotInQuestionnaire);
  window.Close();

  if (WantsMessage(s)) PostProfileMessage(s);
  return CommandResult::SameRecord();
}

}  // namespace orv
