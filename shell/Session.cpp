/*
 * Connects the session to the DOS name lookup, the error box and the help viewer, handing each the
 * state it needs.
 */
#include "shell/Session.h"

#include "help/HelpViewer.h"
#include "platform/DosName.h"
#include "tui/ErrorBox.h"

namespace orv {

std::filesystem::path Session::BoardFile(const char* dosName) const { return FindDosName(boardDirectory, dosName); }

void Session::Error(int number, bool fatal) { ShowError(ui, config, number, fatal); }

void Session::Help(const std::string& context) { ShowHelp(ui, helpHistory, helpFilePath, context); }

void Session::WriteCurrentUser() {
  // Seek first, so that the write lands on the current record.
  usersFile.Seek(currentRecordNumber);
  usersFile.Write(user.bytes());
}

}  // namespace orv
