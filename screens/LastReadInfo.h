#pragma once
#include "session/Session.h"

namespace orv {

// The last-read table of a user: the 200 last-read message numbers, five to
// a line, seventeen lines at a time. Changes nothing.
void ShowLastReadInfo(Session& s, const LastReadRecord& lastRead);

}  // namespace orv
