#pragma once
// The one owner of the board's open files: USERS.BBS, LASTREAD.BBS (with the
// extended last-read option) and SYSINFO.BBS. It opens them with the
// start-up checks, reopens them after the commands that rewrite or scan the
// user file, and reads and writes records at their numbers.
//
// USERS.BBS and LASTREAD.BBS are opened for each read and closed after it
// (open, read, close), and held open only for a command's own pass over them
// (Lend): while the viewer waits for a key no descriptor of them is open, so
// that another program's pass can take its exclusive leases. The identity of
// the file each name led to at the last read serves the checks before a
// write: a write opens the name for writing for that moment and first checks
// that it still leads to that file (another program may have put a new one
// in its place). SYSINFO.BBS is held open for reading.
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
#include <optional>
#include <span>
#include <string>

#include "data/CompanionRecords.h"
#include "data/ErrorCatalogue.h"
#include "data/RecordFile.h"
#include "data/UserRecord.h"
#include "platform/FileLease.h"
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
  // Counts the records again for a command while the program runs (not at
  // its start-up), with the same checks but one: a pair found out of step
  // (the board between its two appends) is counted again for up to
  // kStepWaitMs; still out of step, Say names both counts and false is
  // returned: the command is not run.
  static constexpr int kStepWaitMs = 1000;
  bool CountRecordsForCommand();
  // OpenDataFiles with the pair's count as CountRecordsForCommand takes it
  // (orv-maint's first count); false when it stays out of step.
  bool OpenDataFilesForCommand();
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
  // Returns false when the pass was not run: the pair stayed out of step
  // (CountRecordsForCommand). A pair out of step after the pass is counted
  // as FollowChanges counts it, and Say tells so.
  enum class Lending { FilesOpen, UserFilesClosed };
  bool Lend(ViewerState& viewer, const std::function<void()>& pass, Lending lending = Lending::FilesOpen);

  // The open files themselves, read-only, for what looks at a file as a
  // whole: USERS.BBS and LASTREAD.BBS are open only within a lent pass.
  RecordFile& users() { return users_.file; }
  RecordFile& lastRead() { return lastRead_.file; }
  RecordFile& sysInfo() { return sysInfo_.file; }
  // USERS.BBS opened for writing for a pass that rewrites every record in
  // place, once its name is found to lead to the file held (else the files
  // are opened again first); the records are counted anew. A failed open
  // ends the program with the run-time report.
  RecordFile OpenUsersForRewrite();

  void ReadUser(int record, UserRecord& user);
  void ReadLastRead(int record, LastReadRecord& lastRead);
  // The viewer's records at its number read again. A USERS.BBS put in place
  // of the one last read is counted first (the number kept within it), and
  // the viewer follows its user there (FollowUser).
  void ReadCurrentRecords(ViewerState& viewer);
  // Whether a pass (of this or another program) holds the board directory's
  // lock at this moment: any open of the pair would make it give up, so the
  // viewer's refreshes wait for it.
  bool PassRunning() const;
  // The record the viewer's copies were last read from or written to.
  int ShownRecord() const { return shownUser_.record; }
  void ReadSysInfo(SysInfoRecord& sysInfo);

  bool WriteUserOrRuntimeError(int record, const UserRecord& user);
  bool WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo);
  // The user and, with the extended last-read option, the last-read record.
  bool WriteUserRecordsOrFatalError(int record, const UserRecord& user, const LastReadRecord& lastRead);
  // Grows USERS.BBS (and LASTREAD.BBS) by one record each at the end of the
  // files the names now lead to, overwriting nothing. Both files are leased
  // for the moment of the appends where leases can be had (the board's opens
  // wait meanwhile), so that the two records get one number; elsewhere each
  // is appended in one write with O_APPEND, and when the two did not land
  // at one number (the board added a caller at that moment) a box names both
  // and ORV.LOG tells of it. LASTREAD.BBS is written first, and the add
  // user's marker (session/AdditionMarker) lies beside them meanwhile, so
  // that start-up can cut back what a stop between the two leaves
  // (CutBackStoppedAddition). A failed write cuts a leased file back to its
  // old length before the run-time report. Returns the new user's number,
  // none when nothing was appended (read-only, or the pair stayed out of
  // step: Say tells so).
  std::optional<int> AppendUserRecordsOrRuntimeError(const UserRecord& user, const LastReadRecord& lastRead);

  // What another program changed, for the viewer's wait between two keys: a
  // board file put in place of the open one is opened anew, the records are
  // counted again (the current record clamped to the last), the current
  // records and SYSINFO.BBS read again. While the pair is out of step the
  // shorter file bounds the records shown; an empty file, a record that
  // cannot be read or a new file that does not open leave the values as they
  // were until the next change: nothing here ends the program.
  struct Followed {
    bool read = false;  // anything was read
    // USERS.BBS was replaced and holds the shown user no more (its name).
    std::string userGone;
  };
  Followed FollowChanges(const FileChanges& changes);

 private:
  // A board file: its name, the file while open, and the identity of the
  // file its name led to when last opened.
  struct Held {
    const char* name;
    std::size_t recordSize;
    ErrorNumber notFound;
    // Written under a lease: USERS.BBS and LASTREAD.BBS (SYSINFO.BBS, held
    // open, could never be leased).
    bool leased;
    RecordFile file;
    std::optional<FileIdentity> identity;
  };
  // Opens the name for reading and remembers the identity; returns false
  // when it cannot, setting `replaced` when the name now leads to another
  // file than at the last open.
  bool OpenByName(Held& held, bool* replaced, FileAccess access);
  void OpenOrFatal(Held& held);
  // The held file open for one read: opened by name when closed (a failure
  // ends the program with the file's numbered error), closed again after.
  class ReadOpen {
   public:
    ReadOpen(BoardFiles& board, Held& held);
    ~ReadOpen();
    ReadOpen(const ReadOpen&) = delete;
    ReadOpen& operator=(const ReadOpen&) = delete;
    bool replaced = false;

   private:
    Held& held_;
    bool opened_ = false;
  };
  void CloseUserFiles();
  // How the held files are opened: for reading, refusing a file this process
  // may not write unless the program runs read-only.
  FileAccess HeldAccess() const;
  // A held file opened for writing for the moment of one write, under an
  // exclusive lease of its own where one can be had (then another program's
  // open waits until the writer lets go): what is read through it before the
  // write cannot change before the write.
  struct Writer {
    explicit Writer(Held* h) : held(h) {}
    Held* held;
    RecordFile file;
    // Let go of before the file is closed (declared after it).
    std::optional<MomentLease> lease;
    bool leased = false;  // written under the lease
  };
  // Takes the lease on the writer's open file. A refusal because another
  // program has the file open at that moment (the board's open of a moment)
  // is tried again for up to kLeaseWaitMs; then the writer goes without.
  static constexpr int kLeaseWaitMs = 50;
  static bool TakeLease(Writer& writer);
  // Opens the writers' names for writing. When a name no longer leads to
  // the file last read (another program put a new file in its place by
  // rename), the board's files are opened again with every start-up check
  // and the writers anew; returns whether that happened. A writer that
  // cannot be opened stays closed, for the caller to report.
  bool OpenWriters(std::span<Writer> writers);
  // Closes the writers and lets go of their leases, before a question to
  // the sysop: the board must not wait for the answer.
  static void LetGo(std::span<Writer> writers);
  // Counts both files (the open ones, else by name) without ending the
  // program on a pair out of step; the last record number is then the
  // shorter file's.
  struct PairCount {
    int users = 0, lastRead = 0;
    bool InStep() const { return users == lastRead; }
  };
  PairCount CountedInStep();
  // CountedInStep tried again for up to kStepWaitMs; still out of step, Say
  // names both counts with `outcome` after them.
  bool CountInStepOrSay(const char* outcome);
  // The board's files opened again after a pass, counted as above.
  void OpenAgain();
  // One record of an added user put at the end of the writer's file: at the
  // counted end under the lease, else with O_APPEND wherever the end is then.
  bool AppendRecord(Writer& writer, int count, std::span<const std::uint8_t> record, Appended& appended);
  // Undoes what was appended (all of it, or the part a failed write left):
  // a leased file back to its size before, another only while what was
  // appended still ends it. True when nothing of it is left.
  static bool CutBack(Writer& writer, const Appended& appended, std::uint64_t sizeBefore);
  // In read-only mode a write says so and is not made.
  bool RefusedReadOnly();
  // The open file again when its name now leads to another file.
  void FollowReplacement(Held& held);
  bool FollowCounts();
  void FollowCurrentRecords();
  // After USERS.BBS was replaced: when the viewer's number now holds another
  // user, the viewer goes to the shown user's new number (found by name; of
  // equal names the nearest, the lower on a tie). Returns the name when the
  // file holds the user no more (the viewer stays on the number).
  std::string FollowUser();
  // The bytes a record had when it was read or last written here.
  template <class Record>
  struct Shown {
    int record = -1;
    Record bytes;
  };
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
  OnDisk ReadBeforeWrite(std::span<const Writer> writers, int record, const LastReadRecord& lastRead) const;
  // Whether the record may be written: unchanged on disk since it was read,
  // or the sysop chose to overwrite it. A record in a file put in the held
  // one's place counts as changed. A refusal reloads the session's copy.
  // The writers are let go of for a question, and opened again on a Yes.
  bool MayWriteUser(int record, const OnDisk& onDisk, bool replaced, std::span<Writer> writers);
  bool MayWriteSysInfo(const SysInfoRecord& onDisk, bool replaced, std::span<Writer> writers);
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
  // Set while a lent pass reads USERS.BBS and LASTREAD.BBS through users()
  // and lastRead(): they stay open until it ends.
  bool keepUserFilesOpen_ = false;
  Held users_{"USERS.BBS", UserRecord::kSize, ErrorNumber::UsersNotFound, true, {}, {}};
  Held lastRead_{"LASTREAD.BBS", LastReadRecord::kSize, ErrorNumber::LastReadNotFound, true, {}, {}};
  Held sysInfo_{"SYSINFO.BBS", SysInfoRecord::kSize, ErrorNumber::SysInfoNotFound, false, {}, {}};
};

}  // namespace orv
