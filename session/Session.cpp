/*
 * Copies the shown user's records between the board's files and the viewer, always at the current
 * record number.
 */
#include "session/Session.h"

namespace orv {

void Session::ReadCurrentRecords() {
  board.ReadUser(viewer.currentRecordNumber, viewer.user);
  if (board.ExtendedLastRead()) board.ReadLastRead(viewer.currentRecordNumber, viewer.lastRead);
}

void Session::WriteCurrentUser() { board.WriteUserOrRuntimeError(viewer.currentRecordNumber, viewer.user); }

}  // namespace orv
