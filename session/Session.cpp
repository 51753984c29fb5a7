/*
 * Joins the viewer's state to the board's files for both directions.
 */
#include "session/Session.h"

namespace orv {

void Session::ReadCurrentRecords() { board.ReadCurrentRecords(viewer); }

void Session::WriteCurrentUser() { board.WriteUserOrRuntimeError(viewer.currentRecordNumber, viewer.user); }

}  // namespace orv
