/*
 * Runs start-up, viewer and closing screen in that order over one Session, and turns a ProgramEnd
 * or exhausted memory into an exit code. Other exceptions pass to the caller.
 */
#include "shell/Program.h"

#include <new>

#include "platform/ProgramEnd.h"
#include "session/Session.h"
#include "shell/StartUp.h"
#include "shell/Viewer.h"
#include "tui/Tui.h"

namespace orv {

int RunOrvane(Console& console, const Settings& settings, const ProgramFilePlaces& programFiles,
              const std::filesystem::path& boardDirectory, std::ostream& errors) {
  Tui ui(console);
  Session session(ui, programFiles, boardDirectory);
  session.settings = settings;
  try {
    StartUp(session);
    RunViewer(session);
    ShowExitScreen(session);
    console.Leave(&ui.screen.frame());
    return 0;
  } catch (const ProgramEnd& end) {
    // The terminal is given back before the text is written, so that the message lands on the
    // ordinary screen.
    console.Leave(nullptr);
    if (*end.what()) errors << end.what() << '\n';
    return end.code();
  } catch (const std::bad_alloc&) {
    console.Leave(nullptr);
    errors << "Runtime error 203 at memory allocation\n";
    return 203;
  }
}

}  // namespace orv
