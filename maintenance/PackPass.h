#pragma once
// One removal pass of the Pack menu: USERS.BBS (and LASTREAD.BBS in step)
// read once in file order, the kept users copied to the new files, the
// removed ones listed in a window over the whole screen, then the new files
// put in place and the count reported. Users with No-Kill are always kept.
#include "session/Session.h"

namespace orv {

enum class PackItem { MarkedUsers = 1, ByLevel, ByDays };

// The pass, its report and the wait for Enter or Esc.
void RunRemovalPass(Session& s, PackItem item, long limit);

}  // namespace orv
