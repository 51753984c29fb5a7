#pragma once
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// The "Calls made to system" window on the in-memory SysInfoRecord: edits
// the call counter and the last caller and, after "Save changes", writes the
// record to SYSINFO.BBS at record 0.
CommandResult EditSystemInfo(Session& s);

}  // namespace orv
