#pragma once
// What a whole-file pass says when it puts nothing in place.
#include <string>
#include <system_error>
#include <vector>

#include "session/Session.h"
#include "tui/ScopedWindow.h"

namespace orv {

// Another program (the board) changed the file while the pass ran.
std::vector<std::string> ChangedMeanwhileLines(const std::string& file);
// The pass does not run: no lease on the file (see PassLeases).
std::vector<std::string> LeaseRefusedLines(const std::string& file, std::error_code why);
// The pass does not run: another Orvane's pack or sort of the board runs.
std::vector<std::string> AnotherPassLines();
// The pass was done, but a write another program made to the file as it
// was put in place may be lost.
std::vector<std::string> MayBeLostLines(const std::string& file);
// The pack would have removed every user.
std::vector<std::string> EveryUserRemovedLines();

// The bottom line of a pass's window when it waits for Enter or Esc.
std::string PressEnterToContinue();

// The lines centred in a window of their own, with `extraRows` free rows
// below them, open while the caller holds it.
[[nodiscard]] ScopedWindow OpenPassNotice(Session& s, const std::vector<std::string>& lines, int extraRows);
// The lines centred in a window of their own, until Enter or Esc.
void ShowPassNotice(Session& s, const std::vector<std::string>& lines);

}  // namespace orv
