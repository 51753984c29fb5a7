#pragma once
// The one owner of the board's open files: USERS.BBS, LASTREAD.BBS (with the
// extended last-read option) and SYSINFO.BBS. It opens them with the
// start-up checks, reopens them after the commands that rewrite or scan the
// user file, and reads and writes records at their numbers.
//
// The files are held open for reading only: a write opens the file's name
// for writing for that moment, and first checks that the name still leads to
// the file held (another program may have put a new one in its place). So no
// descriptor open for writing outlives a write, and a pass may take a read
// lease on the files while the viewer holds them.
//
// Writes come in two policies, named for what they do on failure; both end
// the program: the run-time report (`...OrRuntimeError`, the viewer's quick
// changes), or the fatal error box 3 (USERS.BBS) or 8 (LASTREAD.BBS) with
// the last-read record written beside the user (`...OrFatalError`, the
// editors' saves).
//
// A record is written only over the bytes it had when it was read: when
// another program (the board) changed it on disk meanwhile, the sysop is
// asked whether to overwrite; No reads the record as it now is into the
// session's copy and writes nothing. The writes return whether they wrote.
//
// In read-only mode the files are opened for reading only (a board the sysop
// may only read serves) and every write says so and writes nothing.
#include <filesystem>
#include <functional>
#include <span>

#include "data/CompanionRecords.h"
#include "data/RecordFile.h"
#include "data/UserRecord.h"
#include "platform/FileWatch.h"

namespace orv {

struct Session;
struct ViewerState;

class BoardFiles {
 public:
  BoardFiles(Session& session, std::filesystem::path directory) : s_(session), directory_(std::move(directory)) {}

  // The board's directory, and a file in it found whatever the case of its name.
  const std::filesystem::path& Directory() const { return directory_; }
  std::filesystem::path File(const char* dosName) const;

  // Reads record 0 of CONFIG.BBS; a file that cannot be opened ends the
  // program with error 9.
  void ReadConfig();
  const BbsConfig& Config() const { return config_; }
  // LASTREAD.BBS is opened and kept in step with USERS.BBS; taken from
  // CONFIG.BBS at start-up.
  bool ExtendedLastRead() const { return extendedLastRead_; }
  void SetExtendedLastRead(bool on) { extendedLastRead_ = on; }

  // The record counts minus one, as the files were last counted.
  int LastRecordNumber() const { return lastRecordNumber_; }
  int LastReadLastRecordNumber() const { return lastReadLastRecordNumber_; }

  // Opens the three files for reading and checks that USERS.BBS holds at
  // most 32 768 records and as many as LASTREAD.BBS; sets the last record
  // numbers. A file that cannot be opened, or could not be written, ends the
  // program with its numbered error. Opened again, the files are the ones
  // their names now lead to.
  void OpenDataFiles();
  // Counts the records of the open files again, with the same checks: the
  // board may have added users since they were opened.
  void CountRecords();
  void Close();

  // Runs a command's own pass over the board's files (a scan, a rewrite of
  // the user file, a program run in the shell): the files are counted first
  // and the pass reads through users(). Afterwards they are opened again with
  // every start-up check, since the pass, the board or a program run
  // meanwhile may have replaced them or changed their length; the viewer's
  // record number is kept within the new count and SYSINFO.BBS is read again.
  // UserFilesClosed closes the viewer's USERS.BBS and LASTREAD.BBS for the
  // pass, for one that must hold the only open of each (a pack or a sort
  // and its exclusive leases).
  enum class Lending { FilesOpen, UserFilesClosed };
  void Lend(ViewerState& viewer, const std::function<void()>& pass, Lending lending = Lending::FilesOpen);

  // The open files themselves, read-only, for what looks at a file as a whole.
  RecordFile& users() { return users_.file; }
  RecordFile& lastRead() { return lastRead_.file; }
  RecordFile& sysInfo() { return sysInfo_.file; }
  // USERS.BBS opened for writing for a pass that rewrites every record in
  // place, once its name is found to lead to the file held (else the files
  // are opened again first; lent closed, the file the name leads to); the
  // records are counted anew. A failed open ends the program with the
  // run-time report.
  RecordFile OpenUsersForRewrite();

  void ReadUser(int record, UserRecord& user);
  void ReadLastRead(int record, LastReadRecord& lastRead);
  void ReadSysInfo(SysInfoRecord& sysInfo);

  bool WriteUserOrRuntimeError(int record, const UserRecord& user);
  bool WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo);
  // The user and, with the extended last-read option, the last-read record.
  bool WriteUserRecordsOrFatalError(int record, const UserRecord& user, const LastReadRecord& lastRead);
  // Grows USERS.BBS (and LASTREAD.BBS) by one record each, behind the last
  // record of the files the names now lead to, all or nothing: when a write
  // fails, both files are cut back to their old lengths before the run-time
  // report. The last record numbers then include the new user. LASTREAD.BBS
  // is written first, so that a stop between the two leaves what start-up
  // can recognise and cut back (CutBackStoppedAddition).
  bool AppendUserRecordsOrRuntimeError(const UserRecord& user, const LastReadRecord& lastRead);

  // What another program changed, for the viewer's wait between two keys: a
  // board file put in place of the open one is opened anew, the records are
  // counted again (the current record clamped to the last), the current
  // records and SYSINFO.BBS read again. While the pair is out of step the
  // shorter file bounds the records shown; an empty file, a record that
  // cannot be read or a new file that does not open leave the values as they
  // were until the next change: nothing here ends the program. Returns
  // whether it read anything.
  bool FollowChanges(const FileChanges& changes);

 private:
  // A board file held open for reading, with what opens it again.
  struct Held {
    const char* name;
    std::size_t recordSize;
    RecordFile file;
  };
  // How the held files are opened: for reading, refusing a file this process
  // may not write unless the program runs read-only.
  FileAccess HeldAccess() const;
  // A held file opened for writing for the moment of one write.
  struct Writer {
    Held* held;
    RecordFile file;
  };
  // Opens the writers' names for writing. When a name no longer leads to
  // the held file (another program put a new file in its place by rename),
  // the board's files are opened again with every start-up check and the
  // writers anew; returns whether that happened. A writer that cannot be
  // opened stays closed, for the caller to report.
  bool OpenWriters(std::span<Writer> writers);
  // In read-only mode a write says so and is not made.
  bool RefusedReadOnly();
  // The open file again when its name now leads to another file.
  void FollowReplacement(Held& held);
  bool FollowCounts();
  void FollowCurrentRecords();
  // The bytes a record had when it was read or last written here.
  template <class Record>
  struct Shown {
    int record = -1;
    Record bytes;
  };
  void CountUsers();
  void CountUsersOf(const RecordFile& file);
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
  // Whether the record may be written: unchanged on disk since it was read,
  // or the sysop chose to overwrite it. A record in a file put in the held
  // one's place counts as changed. A refusal reloads the session's copy.
  bool MayWriteUser(int record, const OnDisk& onDisk, bool withLastRead, bool replaced);
  bool MayWriteSysInfo(const SysInfoRecord& onDisk, bool replaced);
  // Keeps the viewer's record number within the count; the reload then
  // reads the current records again.
  void KeepWithinCount(ViewerState& viewer) const;
  void ReloadCurrentRecords(ViewerState& viewer);
  void Remember(int record, const UserRecord& user);
  void Remember(int record, const LastReadRecord& lastRead);

  Session& s_;
  std::filesystem::path directory_;
  BbsConfig config_;
  bool extendedLastRead_ = false;
  int lastRecordNumber_ = 0;
  int lastReadLastRecordNumber_ = 0;
  Shown<UserRecord> shownUser_;
  Shown<LastReadRecord> shownLastRead_;
  Shown<SysInfoRecord> shownSysInfo_;
  Held users_{"USERS.BBS", UserRecord::kSize, {}};
  Held lastRead_{"LASTREAD.BBS", LastReadRecord::kSize, {}};
  Held sysInfo_{"SYSINFO.BBS", SysInfoRecord::kSize, {}};
};

}  // namespace orv
