#pragma once
// The one owner of the board's open files: USERS.BBS, LASTREAD.BBS (with the
// extended last-read option) and SYSINFO.BBS. It opens them with the
// start-up checks, closes and reopens them around the commands that rewrite
// or scan the user file, and reads and writes records at their numbers.
//
// Writes come in two policies, named for what they do on failure: the
// run-time report (`...OrRuntimeError`, the viewer's quick changes), or the
// numbered error box 3 (USERS.BBS) or 8 (LASTREAD.BBS) with the last-read
// record written beside the user (`...OrErrorBox`, the editors' saves).
//
// A record is written only over the bytes it had when it was read: when
// another program (the board) changed it on disk meanwhile, the sysop is
// asked whether to overwrite; No reads the record as it now is into the
// session's copy and writes nothing. The writes return whether they wrote.
#include <functional>

#include "data/CompanionRecords.h"
#include "data/RecordFile.h"
#include "data/UserRecord.h"
#include "platform/FileWatch.h"

namespace orv {

struct Session;

class BoardFiles {
 public:
  explicit BoardFiles(Session& session) : s_(session) {}

  // Opens the three files and checks that USERS.BBS holds at most 32 768
  // records and as many as LASTREAD.BBS; sets the last record numbers. A
  // file that cannot be opened ends the program with its numbered error.
  void OpenDataFiles();
  // USERS.BBS alone again, after a command closed it.
  void ReopenUserFile();
  // Counts the records of the open files again, with the same checks: the
  // board may have added users since they were opened.
  void CountRecords();
  void Close();

  // The open files themselves, for what looks at a file as a whole.
  RecordFile& users() { return users_; }
  RecordFile& lastRead() { return lastRead_; }
  RecordFile& sysInfo() { return sysInfo_; }

  void ReadUser(int record, UserRecord& user);
  void ReadLastRead(int record, LastReadRecord& lastRead);
  void ReadSysInfo(SysInfoRecord& sysInfo);

  bool WriteUserOrRuntimeError(int record, const UserRecord& user);
  bool WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo);
  // The user and, with the extended last-read option, the last-read record.
  bool WriteUserRecordsOrErrorBox(int record, const UserRecord& user, const LastReadRecord& lastRead);
  // Grows USERS.BBS (and LASTREAD.BBS) by one record each, all or nothing:
  // when a write fails, both files are cut back to their old lengths before
  // the run-time report.
  void AppendUserRecordsOrRuntimeError(const UserRecord& user, const LastReadRecord& lastRead);

  // What another program changed, for the viewer's wait between two keys: a
  // board file put in place of the open one is opened anew, the records are
  // counted again (the current record clamped to the last), the current
  // records and SYSINFO.BBS read again. Files caught in the middle of a
  // change (counts that differ, a record that cannot be read, a new file
  // that does not open) leave the values as they were until their next
  // change: nothing here ends the program. Returns whether it read anything.
  bool FollowChanges(const FileChanges& changes);

 private:
  // The open file again when its name now leads to another file.
  void FollowReplacement(RecordFile& file, const char* dosName, std::size_t recordSize);
  bool FollowCounts();
  void FollowCurrentRecords();
  // The bytes a record had when it was read or last written here.
  template <class Record>
  struct Shown {
    int record = -1;
    Record bytes;
  };
  // Whether the record may be written: unchanged on disk since it was read,
  // or the sysop chose to overwrite it. A refusal reloads the session's copy.
  void CountUsers();
  void CountLastRead();
  // The records as they are on disk before a write, read once for the
  // check and the audit log; one that cannot be read back is taken as it
  // was read (or as it is about to be written), so it counts as unchanged
  // and the write that follows meets the failure and reports it.
  struct OnDisk {
    UserRecord user;
    LastReadRecord lastRead;
  };
  OnDisk ReadBeforeWrite(int record, bool withLastRead, const LastReadRecord& lastRead) const;
  bool MayWriteUser(int record, const OnDisk& onDisk, bool withLastRead);
  bool MayWriteSysInfo(const SysInfoRecord& onDisk);
  void Remember(int record, const UserRecord& user);
  void Remember(int record, const LastReadRecord& lastRead);

  Session& s_;
  Shown<UserRecord> shownUser_;
  Shown<LastReadRecord> shownLastRead_;
  Shown<SysInfoRecord> shownSysInfo_;
  RecordFile users_;
  RecordFile lastRead_;
  RecordFile sysInfo_;
};

// Runs a command that opens the board's files itself (a scan or a rewrite of
// the whole user file) with the viewer's files closed, then opens them again
// with every start-up check.
void RunWithFilesClosed(Session& s, const std::function<void()>& command);

// USERS.BBS opened by such a command for its own pass over the file; a
// failure ends the program with the run-time report.
RecordFile OpenUsersForPass(Session& s);

}  // namespace orv
