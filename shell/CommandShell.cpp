#include "shell/CommandShell.h"

#include <string>

#include "platform/ProcessInfo.h"
#include "shell/StartUp.h"
#include "tui/Dialogs.h"
#include "tui/ErrorBox.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kShellError = 38;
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

// The shell's path as the error box shows it: code page text, a path too
// long for the box by its end.
std::string ShownPath(const std::string& path) {
  std::string shown;
  for (const char c : path) shown += c >= 0x20 && c < 0x7F ? c : '?';
  if (shown.size() > kMaxErrorLine) shown = "..." + shown.substr(shown.size() - (kMaxErrorLine - 3));
  return shown;
}

void ShowShellError(Session& s, const std::string& shell) {
  std::vector<std::string> lines = ErrorText(kShellError);
  lines[1] = ShownPath(shell);
  ShowErrorLines(s.ui, s.config, kShellError, lines, false);
}

void CloseDataFiles(Session& s) {
  s.usersFile.Close();
  s.lastReadFile.Close();
  s.sysInfoFile.Close();
}

// Opens the board's files again with the start-up checks; the shell may have
// written them anew or changed their length.
void ReopenDataFiles(Session& s) {
  OpenDataFiles(s);
  if (s.currentRecordNumber > s.lastRecordNumber) s.currentRecordNumber = s.lastRecordNumber;
  s.sysInfoFile.Seek(0);
  s.sysInfoFile.Read(s.sysInfo.bytes());
}

}  // namespace

void CommandShell(Session& s) {
  ChildProgram shell;
  shell.argv = {UserShell()};
  shell.directory = s.boardDirectory;
  shell.environment = {{"ORV_SHELL", "1"}};
  shell.banner = Banner();
  CloseDataFiles(s);
  const ChildOutcome outcome = s.ui.console.RunChild(shell);
  ReopenDataFiles(s);
  if (!outcome.started) ShowShellError(s, shell.argv[0]);
}

}  // namespace orv
