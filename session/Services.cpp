/*
 * Passes errors, help requests and messages on to the dialogs, adding the terminal, configuration
 * and help history they need.
 */
#include "session/Services.h"

#include "boardview/NumberedErrorBox.h"
#include "help/HelpViewer.h"
#include "tui/Dialogs.h"

namespace orv {

void Services::Error(ErrorNumber number) { ShowNumberedError(ui, config, number, ErrorText(number)); }

void Services::Fatal(ErrorNumber number, const std::string& reason) {
  ShowNumberedFatalError(ui, config, number, reason);
}

void Services::Help(HelpTopic topic) { ShowHelp(ui, helpHistory, helpFilePath, std::string(TopicKeyword(topic))); }

void Services::Say(const std::string& line) {
  // A handler, once set, replaces the box, so no key is awaited; SayReadOnly takes this route too.
  if (sayWithoutScreen) {
    sayWithoutScreen(line);
  } else {
    ShowMessage(ui, line);
  }
}

void Services::SayReadOnly() { Say("Orvane runs read-only: nothing is written."); }

}  // namespace orv
