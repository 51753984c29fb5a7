// The viewer's key map: every key the viewer knows, bound to its command.
// Keys whose commands are not part of the program yet are bound to
// CommandNotAvailable, so that they go through the same dispatch.
#include "shell/Viewer.h"
#include "shell/ViewerHelp.h"
#include "tui/Keyboard.h"

namespace orv {

namespace {

void CommandNotAvailable(Session&) {}

void PreviousRecord(Session& s) {
  s.currentRecordNumber = s.currentRecordNumber == 0 ? s.lastRecordNumber : s.currentRecordNumber - 1;
}
void NextRecord(Session& s) {
  s.currentRecordNumber = s.currentRecordNumber == s.lastRecordNumber ? 0 : s.currentRecordNumber + 1;
}
void FirstRecord(Session& s) { s.currentRecordNumber = 0; }
void LastRecord(Session& s) { s.currentRecordNumber = s.lastRecordNumber; }
void TenRecordsOn(Session& s) {
  s.currentRecordNumber =
      s.currentRecordNumber + 10 <= s.lastRecordNumber ? s.currentRecordNumber + 10 : s.lastRecordNumber;
}
void TenRecordsBack(Session& s) {
  s.currentRecordNumber = s.currentRecordNumber - 10 >= 0 ? s.currentRecordNumber - 10 : 0;
}

DispatchTable BuildTable() {
  DispatchTable t;
  t.extended = {
      {scan::kLeft, PreviousRecord},  {scan::kUp, PreviousRecord},  {scan::kRight, NextRecord},
      {scan::kDown, NextRecord},      {scan::kHome, FirstRecord},   {scan::kEnd, LastRecord},
      {scan::kPgDn, TenRecordsOn},    {scan::kPgUp, TenRecordsBack},
      {scan::kF1, ShowViewerHelp},
      {scan::kF2, CommandNotAvailable},   // record editor
      {scan::kF3, CommandNotAvailable},   // attributes editor
      {scan::kF4, CommandNotAvailable},   // flags editor
      {scan::kF5, CommandNotAvailable},   // find user
      {scan::kF6, CommandNotAvailable},   // user statistics
      {scan::kF7, CommandNotAvailable},   // pack
      {scan::kF8, CommandNotAvailable},   // add user
      {scan::kF9, CommandNotAvailable},   // user list report
      {scan::kF10, CommandNotAvailable},  // top-10 lists
      {0x16, CommandNotAvailable},        // Alt-U upgrade
      {scan::kCtrlPadMinus, CommandNotAvailable},
      {scan::kCtrlPadPlus, CommandNotAvailable},
      {0x24, CommandNotAvailable},  // Alt-J command shell
      {0x20, CommandNotAvailable},  // Alt-D Deleted
      {0x1F, CommandNotAvailable},  // Alt-S Screen Clear
      {0x32, CommandNotAvailable},  // Alt-M More?
      {0x1E, CommandNotAvailable},  // Alt-A ANSI
      {0x31, CommandNotAvailable},  // Alt-N No-Kill
      {0x17, CommandNotAvailable},  // Alt-I Ignore Download hours
      {0x12, CommandNotAvailable},  // Alt-E ANSI Editor
      {0x68, CommandNotAvailable},  // Alt-F1 calls made to system
      {0x69, CommandNotAvailable},  // Alt-F2 last-read pointers
      {0x6A, CommandNotAvailable},  // Alt-F3 special user parameters
      {0x6B, CommandNotAvailable},  // Alt-F4 sort
      {0x6C, CommandNotAvailable},  // Alt-F5 questionnaire
      {0x6D, CommandNotAvailable},  // Alt-F6 transfer totals into phone fields
      {0x6E, CommandNotAvailable},  // Alt-F7 global flags
      {0x6F, CommandNotAvailable},  // Alt-F8 reset today's limits
      {0x70, CommandNotAvailable},  // Alt-F9 profile dump
  };
  t.ordinary = {
      {13, CommandNotAvailable},   // program information
      {'L', CommandNotAvailable},  // user pick list
      {'l', CommandNotAvailable},
  };
  for (char digit = '0'; digit <= '9'; ++digit) {
    t.ordinary[static_cast<std::uint8_t>(digit)] = CommandNotAvailable;  // goto record
  }
  return t;
}

}  // namespace

const DispatchTable& ViewerCommands() {
  static const DispatchTable table = BuildTable();
  return table;
}

}  // namespace orv
