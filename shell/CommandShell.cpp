#include "shell/CommandShell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "boardview/NumberedErrorBox.h"
#include "platform/ProcessInfo.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The widest line the error box holds.
constexpr std::size_t kMaxErrorLine = 54;

std::string CentredIn80(const std::string& text) {
  return std::string((80 - text.size()) / 2, ' ') + text;
}

// The lines on the ordinary screen while the shell runs.
std::string Banner() {
  std::string banner =
      CentredIn80(std::string("You are now in the shell - Type exit followed by ") + kEnterGlyph +
                  " to return to O.R.V.") +
      "\r\n\r\n";
  if (const auto bytes = ResidentMemoryBytes()) {
    banner += CentredIn80("Allocated " + FormatThousands(std::to_string(*bytes)) + " bytes in memory") + "\r\n\r\n";
  }
  return banner;
}

// The shell's path as the error box shows it: printable ASCII, other bytes
// as '?', and a path too long for the box by its end.
std::string ShownPath(const std::string& path) {
  std::string shown;
  for (const char c : path) shown += c >= 0x20 && c < 0x7F ? c : '?';
  if (shown.size() > kMaxErrorLine) shown = "..." + shown.substr(shown.size() - (kMaxErrorLine - 3));
  return shown;
}

void ShowShellError(Session& s, const std::string& shell) {
  std::vector<std::string> lines = ErrorText(ErrorNumber::ShellNotStarted);
  lines[1] = ShownPath(shell);
  ShowNumberedError(s.ui, s.config, ErrorNumber::ShellNotStarted, lines);
}

}  // namespace

CommandResult CommandShell(Session& s) {
  ChildProgram shell;
  shell.argv = {UserShell()};
  shell.directory = s.board.Directory();
  shell.environment = {{"ORV_SHELL", "1"}};
  shell.banner = Banner();
  // A tool run in the shell may write the board's files anew or change their
  // length: the command is bound with the files lent, and the viewer takes
  // them up afresh afterwards.
  const ChildOutcome outcome = s.ui.console.RunChild(shell);
  if (!outcome.started) ShowShellError(s, shell.argv[0]);
  return CommandResult::SameRecord();
}

}  // namespace orv
