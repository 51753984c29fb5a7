#include "session/Session.h"

#include "help/HelpViewer.h"
#include "platform/DosName.h"

namespace orv {

std::filesystem::path Session::BoardFile(const char* dosName) const { return FindDosName(boardDirectory, dosName); }

void Session::Error(ErrorNumber number) { ShowError(ui, config, number); }

void Session::Fatal(ErrorNumber number, const std::string& reason) { ShowFatalError(ui, config, number, reason); }

void Session::Help(const std::string& context) { ShowHelp(ui, helpHistory, helpFilePath, context); }

void Session::ReadCurrentRecords() {
  files.ReadUser(currentRecordNumber, user);
  if (extendedLastRead) files.ReadLastRead(currentRecordNumber, lastRead);
}

void Session::WriteCurrentUser() { files.WriteUserOrRuntimeError(currentRecordNumber, user); }

}  // namespace orv
