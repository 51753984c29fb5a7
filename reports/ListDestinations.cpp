#include "reports/ListDestinations.h"

#include <optional>
#include <string>

#include "platform/DosName.h"
#include "platform/ReplaceFile.h"
#include "session/OwnFileNames.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"

namespace orv {

namespace {

// The name typed, or none after Esc.
std::optional<std::string> AskFileName(Session& s) {
  WindowStack& w = s.ui.windows;
  ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 10, .column = 20, .height = 5, .width = 40, .textAttr = s.Col(Colour::DialogText),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                 .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow});
  std::string name = "USERLIST";
  s.ui.screen.ShowCursor();
  w.WriteInWindow(2, 2, "Filename to dump to : ________.ORV");
  EditResult edit;
  do {
    w.SetTextAttr(s.Col(Colour::Highlight));
    edit = EditLine(s.ui, name, 2, 24, kListNameMax, 1, false, ListNameChars(), terminators::EnterEsc());
  } while (name.empty() && edit.terminator != 27);
  s.ui.screen.HideCursor();
  window.Close();
  w.SetTextAttr(s.Col(Colour::DialogText));
  if (edit.terminator == 27) return std::nullopt;
  return name;
}

// The file as the sysop's name leads to it from the board's directory: an
// existing file is found whatever the case of its name, a new one takes the
// DOS name's upper case.
std::filesystem::path ReportName(const Session& s, const std::string& fileName) {
  const std::filesystem::path relative(fileName);
  return relative.parent_path() /
         FindDosName(s.board.Directory() / relative.parent_path(), relative.filename().string()).filename();
}

// The report replaces the file whole or not at all; a list with passwords
// is readable by its owner only.
bool WriteListFile(const std::filesystem::path& path, const std::string& text, bool holdsPasswords) {
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return !ReplaceFile(path, bytes, holdsPasswords ? ReplacementAccess::OwnerOnly : ReplacementAccess::Target);
}

}  // namespace

void ListToFile(Session& s, const std::string& reportText, bool holdsPasswords) {
  if (s.ReadOnly()) {
    s.SayReadOnly();
    return;
  }
  const std::optional<std::string> name = AskFileName(s);
  if (!name) return;
  const std::filesystem::path written = ReportName(s, *name + ".ORV");
  // A name of the program's own files would be removed or posted later.
  if (IsOwnOrvName(*name) || !WriteListFile(s.board.Directory() / written, reportText, holdsPasswords)) {
    s.Error(ErrorNumber::ListFileNotCreated);
    return;
  }
  ShowMessage(s.ui, "Userlist has been dumped to \"" + written.string() + "\"");
}

void ListToPrinter(Session& s, const std::string& reportText) {
  Console& console = s.ui.console;
  if (!console.PrinterReady() || !console.Print(reportText)) s.Error(ErrorNumber::PrinterNotReady);
}

}  // namespace orv
