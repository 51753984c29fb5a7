// Damaged board and program files, one row each. A row damages one file (or
// makes writing fail), drives a whole session with the scripted console,
// and says what the sysop sees, how the program ends and which files the
// session may change; every other entry of the board directory must be left
// as it was, and the terminal is given back whatever happens.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "data/hudson/HudsonBase.h"
#include "data/hudson/MessageBaseFiles.h"
#include "hardening/BoardDamages.h"
#include "hardening/BoardSnapshot.h"
#include "hardening/ChildSession.h"
#include "hardening/ScriptSteps.h"
#include "support/Keys.h"
#include "support/ProgramHelp.h"
#include "support/Screens.h"

namespace orv::test::damaged {
namespace {

// The bare file name serves twice: FullBoard puts it into the program's configuration and creates
// the file under it in the board directory. The rows damage the file by the same constant, so the
// configured name and the damaged entry cannot drift apart.
constexpr const char* kAnswersFile = "ANSWERS.TXT";
// The two files run in step, one last-read record to each user. A damage that adds or cuts whole
// records in one file alone therefore ends in error 25 while CONFIG.BBS asks for LASTREAD.BBS, so
// the rows about other things change both. Bytes short of a whole record do not count as a record.
constexpr std::size_t kUserSize = UserRecord::kSize, kLastReadSize = LastReadRecord::kSize;
// Besides being the offset of the first byte behind the last user, this is the limit in rows where
// a user record must still be rewritten in place while a longer file fails. A board that starts
// with another number of users needs this changed with it.
constexpr std::size_t kUsersFileSize = 3 * kUserSize;  // the board's three users

// The length comes from the string, not from a closing zero, so control characters and embedded
// zero bytes go through unchanged. The braces pick the vector's range constructor, since string
// iterators do not convert to bytes.
std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The board every row starts from: three users (Sam, Ola, Kari) with
// questionnaire answers, an empty message base, the help file and
// ORV.INI beside the program (here the same directory).
struct FullBoard : TestBoard {
  // Builds an intact board, so that whatever a session reports comes from the row's damage or
  // conditions. Rows that say nothing about stderr or changes rely on this: a file here that the
  // program would complain about or repair makes unrelated rows fail.
  FullBoard() {
    // Set before Write, so that the name is part of the configuration when the board's files are
    // put down.
    config.SetQuestionnaireFile(kAnswersFile);
    Write();
    // The answers stand in blocks, each opened by a line with the user's name between the stars
    // and "answered it.". Rows that press the right arrow first look for the second user, Ola. The
    // file keeps two failures apart: one that cannot be opened gives error 17, and one that opens
    // but lacks her block gives error 18.
    WriteBytes(kAnswersFile, BytesOf("** Sysop Sam answered it.\r\nAge: 60\r\n"
                                     "** Ola Nordmann answered it.\r\nAge: 50\r\n"
                                   "** Kari Hansen answered it.\r\nAge: 40\r\n"));
    // Built on the first board only and shared by the later ones, since each row makes its own
    // FullBoard. It is const and merely copied to disk, so a row that damages ORV.HLP spoils its
    // own copy and not the next row's.
    static const std::vector<std::uint8_t> help = ProgramHelpFile();
    WriteBytes("ORV.HLP", help);
    // The base starts with no messages, which the rows count on: three extra bytes in MSGIDX.BBS
    // read as "MSGIDX.BBS 1, MSGTOIDX.BBS 0, MSGHDR.BBS 0", and the first header in MSGHDR.BBS is
    // the one the session posted.
    WriteEmptyBase(*this);
    // The line has to be a setting the program understands. Anything else is reported on stderr,
    // and a row without expected texts fails as soon as stderr holds a single byte.
    WriteBytes("ORV.INI", BytesOf("sound = on\n"));
  }
};

// ---- Damages ----

std::vector<std::uint8_t> RecordBytes(const UserRecord& user) { return {user.bytes().begin(), user.bytes().end()}; }

// The name and text are copied into the returned function because it runs much later than this
// call: the table is built at program start, the damage is done when the row's test runs.
Damage WithText(std::string name, std::string text) {
  return [name, text](TestBoard& b) { b.WriteBytes(name, BytesOf(text)); };
}
// For rows whose trouble comes from the conditions, such as a file size limit, or from a Meanwhile
// step. The test calls the row's damage without asking whether there is one, so an undamaged board
// still needs a function here.
void NoDamage(TestBoard&) {}

// Lines "<start>0", "<start>1", ... of a text file.
std::string ManyLines(const std::string& start, int count) {
  // A count of 0 gives an empty text. With 5000 lines of "colour = " the file ends in "colour =
  // 4999"; that row expects "... and 4990 more lines", so ten are reported singly. The 50 old log
  // lines come to 640 bytes, 10 of 12 and 40 of 13, which leaves the next audit line beyond that
  // row's size limit.
  std::string text;
  for (int i = 0; i < count; ++i) text += start + std::to_string(i) + "\r\n";
  return text;
}

// ---- Scripts ----

// Another program changes the board while the session waits for a key.
Step Meanwhile(Damage damage) {
  // The damage is queued in the script, not done when the step is added, so it strikes between the
  // keys around it. The callback keeps a reference to the Script itself, which must outlive the
  // session, and its own copy of the damage. It comes after the test's first snapshot, so the
  // files it touches belong in the row's mayChange. It also runs inside the child, under the row's
  // conditions.
  return [damage](Script& s) { s.console.Then([&s, damage](const Frame&) { damage(s.board); }); };
}
// The box that ORV.LOG cannot be written, for the reason; Enter closes it.
Step LogLost(const std::string& reason) {
  // The reason is part of the text looked for, so a log lost for another cause than the row's
  // counts as a miss. Rows press Alt-D a second time without this step, which shows that the box
  // does not come back.
  return Steps({Sees("The audit log ORV.LOG cannot be written: " + reason), kEnter});
}
// A numbered error box, left with Enter.
Step ErrorBox(int number) { return Steps({Sees("  ERROR #" + std::to_string(number) + "  "), kEnter}); }
// F2 on the current user: the name edited and saved.
const Step kEditAndSave =
    Steps({Extended(scan::kF2), Typed("x"), kEsc, Sees("Do you want to save the changes?"), kEnter});
// Alt-F9 on the current user: the dump, then Y at the offer and board 1.
const Step kDumpAndPost = Steps({Extended(scan::kAltF9), Sees("Do you want to generate a message"), Typed("y"),
                                 Sees("Please enter board-number:"), kEnter});
// The viewer on the first of the board's three users: the program runs.
const Step kViewer = Sees("[ User #    0 of 2 ]");
// The step's own Esc only closes the error box; the session is still running and the row needs
// another Esc to leave it. A help file that is missing, empty, cut or unreadable thus costs the
// help text and nothing else: exit code 0 and nothing on stderr.
const Step kHelp = Steps({Extended(scan::kF1), Sees("  HELP Error  "), kEsc});

// One damaged input: what is done to the board, the keys and checks of the
// session, and how it must end.
struct Row {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits; GoogleTest refuses duplicates and names with spaces or dashes. Designated
  // initializers must follow the order of these fields, so moving a field means reordering the
  // rows.
  const char* name;
  // Done before the first snapshot, so its effect counts as the starting state and does not belong
  // in mayChange.
  Damage damage;
  // Empty where the program is to end before it asks for a key, as with a first record that is too
  // short to read. Otherwise the keys must lead right to the end of the program: keys left over
  // fail the row just as a missed text does.
  std::vector<Step> steps;
  // A numbered error that ends the program gives its own number, as 25 for files of unequal
  // length; a failed read gives 100, a failed write 101, and leaving normally 0. The number of a
  // box alone does not decide it: errors such as 17 or 31 are shown and the session goes on to end
  // with 0. The field has no default of its own, so a row that left it out would silently expect
  // 0.
  int exitCode;
  // Texts stderr holds (the numbered error with the system's reason, the
  // run-time report, the settings not understood); none: stderr stays empty.
  std::vector<std::string> says = {};
  // The entries of the board directory the session may change.
  std::vector<std::string> mayChange = {};
  // By default there is no size limit and the session runs as whoever runs the tests. Rows about
  // permissions must not rely on that, because root opens files whatever their permission bits
  // say.
  Conditions conditions = {};
  // Looks inside the files named in mayChange, whose contents the snapshot comparison lets pass.
  // It runs in the test's own process after the child has ended, so it sees what is on disk and
  // nothing of the session's memory.
  std::function<void(const TestBoard&)> alsoCheck = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing row would be printed as a dump of the object's raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// ---- Checks beyond the snapshot ----

// The bytes of the file from `offset` on are `tail`.
std::function<void(const TestBoard&)> EndsWith(std::string name, std::size_t offset, std::vector<std::uint8_t> tail) {
  // The check is built with the table and run after the session, hence the copies. Because the
  // comparison runs to the end of the file, it also fails when bytes were added behind the tail.
  // For the toggle row that means three user records and then exactly the 50 bytes of 0xAB.
  return [name, offset, tail](const TestBoard& b) {
    const auto bytes = b.Bytes(name);
    // An ASSERT and not an EXPECT, because with a shorter file the iterator below would start
    // beyond the end. It leaves only this lambda, not the test, and it can stand here because the
    // lambda returns nothing.
    ASSERT_GE(bytes.size(), offset);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end()), tail)
        << name;
  };
}

// USERS.BBS and LASTREAD.BBS hold these numbers of whole records and nothing more.
std::function<void(const TestBoard&)> UserCounts(std::size_t users, std::size_t lastRead) {
  // The exact sizes rule out a part record at the end. Three users and 50 stray bytes become four
  // whole records when a user is added, so the new record has gone over the stray bytes; a pack
  // that keeps one user leaves one record in each file and drops them.
  return [users, lastRead](const TestBoard& b) {
    EXPECT_EQ(b.Bytes("USERS.BBS").size(), users * kUserSize);
    EXPECT_EQ(b.Bytes("LASTREAD.BBS").size(), lastRead * kLastReadSize);
  };
}

// ORV.LOG holds the text.
std::function<void(const TestBoard&)> LogSays(std::string text) {
  // Used where a session fails halfway, to show that the part already done was logged. In the row
  // with the failing LASTREAD.BBS the user record is saved first, so the log names the change from
  // "Ola Nordmann" to "Xola Nordmann" although the program then ends with error 8.
  return [text](const TestBoard& b) {
    const auto log = b.Bytes("ORV.LOG");
    // The text may stand anywhere, among other lines and whatever precedes it on its own line. On
    // failure the whole log is printed, since the position alone would say nothing.
    EXPECT_NE(std::string(log.begin(), log.end()).find(text), std::string::npos) << std::string(log.begin(), log.end());
  };
}

// The first message's text starts at this block of MSGTXT.BBS.
std::function<void(const TestBoard&)> FirstTextBlockIs(unsigned block) {
  // Meant for a board whose base was empty, so that the header at the start of MSGHDR.BBS is the
  // new message's. With one whole block and 50 bytes already in MSGTXT.BBS, the whole one is block
  // 0 and the text has to start at block 1.
  return [block](const TestBoard& b) {
    EXPECT_EQ(U16(b.Bytes("MSGHDR.BBS"), 8), block);
    // The 50 stray bytes must have been covered: had the text been appended behind them, the size
    // would no longer be a multiple of the block size.
    EXPECT_EQ(b.Bytes("MSGTXT.BBS").size() % hudson::kTextBlockSize, 0u);
  };
}

// A user the board added (record 3, last-read pointers all 7) before the
// sysop added one (record 4).
void TheBoardsUserStaysBeforeTheAddedOne(const TestBoard& b) {
  // The first pair of parentheses makes the check, the second runs it. Three users at the start,
  // one appended by the board while the session waited and one by F8 make five; four would mean
  // that the session wrote by the count it had read at its start and overwrote the board's user.
  UserCounts(5, 5)(b);
  EXPECT_EQ(b.ReadUser(3).Name(), "Per Board");
  // The script leaves the editor without typing, so the added user still carries the name a new
  // record starts with.
  EXPECT_EQ(b.ReadUser(4).Name(), "Name");
  // The board's last-read record was filled with 7, so another value in its first byte means that
  // the added user's record landed on it. The size check above does not stop the function, and
  // at() turns a file that is too short into a reported exception instead of a read past the end.
  EXPECT_EQ(b.Bytes("LASTREAD.BBS").at(3 * kLastReadSize), 7);
}

// ---- The table ----

const std::vector<std::uint8_t> kPartRecord(50, 0xAB);
// Posting a message may write to these five. Like the other helpers for the rows it must be
// defined above the table: objects of one source file are initialized from top to bottom, and the
// rows copy it while they are being built.
const std::vector<std::string> kBase = {"MSGIDX.BBS", "MSGINFO.BBS", "MSGHDR.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS"};
// For rows where the message does get posted. The dump is written before the program offers to
// post it, so rows where posting fails list "0.ORV" alone, and the whole base must then be byte
// for byte as before. The list permits changes and does not demand them; rows that need proof of
// one add their own check.
std::vector<std::string> DumpAndBase() {
  std::vector<std::string> names = kBase;
  names.push_back("0.ORV");
  return names;
}
// Goes with the unreadable and read-only damages, which root would not notice. The test then hands
// the board over to that user, so that the damaged entry is the only one it is refused.
const Conditions kAsOrdinaryUser{.fileSizeLimit = {}, .ordinaryUser = true};
// The limit holds for each file by itself and counts from the file's start, not from what the
// session writes. With 0 even a rewrite in place fails. With the size of the three users a record
// in USERS.BBS can be rewritten, but nothing can be put behind it. With three last-read records
// and 50 bytes the fourth record fails partway, and as that row lets no file change, the part
// written must not remain.
Conditions WritesFailBeyond(rlim_t bytes) { return {.fileSizeLimit = bytes}; }

// Grouped by the damaged file. Take UsersPartRecordTakenByAnAddedUser: 50 bytes follow the three
// users, F8 and Enter add one, the editor must show record 3, two Escs leave; exit code 0, nothing
// on stderr, changes in three files only and four whole records in both user files. A field left
// out is an expectation too: no says means a silent stderr, no mayChange an untouched directory.
// The rows at 32768 and 32769 users hold the limit from both sides: the first opens but takes no
// further user, the second is refused with error 26.
const Row kRows[] = {
    // USERS.BBS
    {.name = "UsersMissing", .damage = Missing("USERS.BBS"), .steps = {ErrorBox(1)}, .exitCode = 1,
     .says = {"Error #1: The userfile USERS.BBS", "USERS.BBS: No such file or directory"}},
    {.name = "UsersEmptyBesideLastRead", .damage = Empty("USERS.BBS"), .steps = {ErrorBox(25)}, .exitCode = 25,
     .says = {"Error #25: The size of your LASTREAD.BBS"}},
    {.name = "UsersAndLastReadEmpty", .damage = Both(Empty("USERS.BBS"), Empty("LASTREAD.BBS")), .steps = {},
     .exitCode = 100, .says = {"Runtime error 100 at USERS.BBS read"}},
    {.name = "UsersShorterThanARecord", .damage = Both(CutTo("USERS.BBS", 100), Empty("LASTREAD.BBS")), .steps = {},
     .exitCode = 100, .says = {"Runtime error 100 at USERS.BBS read"}},
    {.name = "UsersPartRecordSurvivesAToggle", .damage = Appended("USERS.BBS", kPartRecord),
     .steps = {kViewer, Alt('D'), kEsc}, .exitCode = 0, .mayChange = {"ORV.LOG", "USERS.BBS"},
     .alsoCheck = EndsWith("USERS.BBS", kUsersFileSize, kPartRecord)},
    {.name = "UsersGarbage", .damage = Garbage("USERS.BBS", kUsersFileSize),
     .steps = {kViewer, Extended(scan::kRight), Extended(scan::kRight), Sees("[ User #    2 of 2 ]"),
               Extended(scan::kF2), kEsc, kEsc},
     .exitCode = 0},
    {.name = "UsersNameLengthAboveItsField", .damage = ByteAt("USERS.BBS", 0, 255),
     .steps = {Sees("Sysop Sam"), Alt('D'), kEsc}, .exitCode = 0, .mayChange = {"ORV.LOG", "USERS.BBS"},
     .alsoCheck = [](const TestBoard& b) { EXPECT_EQ(b.Bytes("USERS.BBS")[0], 255); }},
    {.name = "UsersDirectory", .damage = DirectoryInstead("USERS.BBS"), .steps = {ErrorBox(1)}, .exitCode = 1,
     .says = {"Error #1:", "USERS.BBS: Is a directory"}},
    {.name = "UsersDanglingLink", .damage = DanglingLink("USERS.BBS"), .steps = {ErrorBox(1)}, .exitCode = 1,
     .says = {"Error #1:", "USERS.BBS: No such file or directory"}},
    {.name = "UsersFifo", .damage = FifoInstead("USERS.BBS"), .steps = {ErrorBox(1)}, .exitCode = 1,
     .says = {"Error #1:"}},
    {.name = "UsersUnreadable", .damage = Unreadable("USERS.BBS"), .steps = {ErrorBox(1)}, .exitCode = 1,
     .says = {"Error #1:", "USERS.BBS: Permission denied"}, .conditions = kAsOrdinaryUser},
    {.name = "UsersReadOnly", .damage = ReadOnly("USERS.BBS"), .steps = {ErrorBox(1)}, .exitCode = 1,
     .says = {"Error #1:", "/USERS.BBS: Permission denied (it can be read: orv --read-only opens the board"},
     .conditions = kAsOrdinaryUser},
    {.name = "UsersToggleWriteFails", .damage = NoDamage, .steps = {Alt('D')}, .exitCode = 101,
     .says = {"Runtime error 101 at USERS.BBS write"}, .conditions = WritesFailBeyond(0)},
    {.name = "UsersEditorSaveFails", .damage = NoDamage, .steps = {kEditAndSave, ErrorBox(3)}, .exitCode = 3,
     .says = {"Error #3: I have trouble writing"}, .conditions = WritesFailBeyond(0)},
    {.name = "UsersCutShortByTheBoardWhileShown", .damage = NoDamage,
     .steps = {Meanwhile(Both(CutTo("USERS.BBS", kUserSize), CutTo("LASTREAD.BBS", kLastReadSize))),
               Extended(scan::kDown)},
     .exitCode = 100, .says = {"Runtime error 100 at USERS.BBS read"}, .mayChange = {"USERS.BBS", "LASTREAD.BBS"},
     .alsoCheck = UserCounts(1, 1)},
    {.name = "UsersPartRecordTakenByAnAddedUser", .damage = Appended("USERS.BBS", kPartRecord),
     .steps = {Extended(scan::kF8), kEnter, Sees("[ Editing User record # 3 ]"), kEsc, kEsc}, .exitCode = 0,
     .mayChange = {"ORV.LOG", "USERS.BBS", "LASTREAD.BBS"},
     .alsoCheck = UserCounts(4, 4)},
    {.name = "UsersGrownByTheBoardBeforeAnAddedUser", .damage = NoDamage,
     .steps = {Meanwhile(Both(Appended("USERS.BBS", RecordBytes(TestUser("Per Board"))),
                              Appended("LASTREAD.BBS", std::vector<std::uint8_t>(kLastReadSize, 7)))),
               Extended(scan::kF8), kEnter, Sees("[ Editing User record # 4 ]"), kEsc, kEsc},
     .exitCode = 0, .mayChange = {"ORV.LOG", "USERS.BBS", "LASTREAD.BBS"},
     .alsoCheck = TheBoardsUserStaysBeforeTheAddedOne},
    {.name = "UsersAt32768",
     .damage = Both(Records("USERS.BBS", kUserSize, 32768), Records("LASTREAD.BBS", kLastReadSize, 32768)),
     .steps = {Extended(scan::kEnd), Sees("[ User # 32767 of 32767 ]"), Extended(scan::kF8),
               Sees("USERS.BBS already holds 32768 users, the most this program handles."), kEnter,
               Extended(scan::kF5), Typed("n"), Typed("sysop"), kEnter, ErrorBox(29),
               Sees("List of the 2000 found users"), Extended(scan::kEnd), kEnter, Sees("[ User # 1999 of 32767 ]\xCD"),
               Typed("l"), Sees("List of 32768 users"), Extended(scan::kEnd), kEnter,
               Sees("[ User # 32767 of 32767 ]"), kEsc},
     .exitCode = 0},
    {.name = "UsersAt32768Sorted",
     .damage = Both(Records("USERS.BBS", kUserSize, 32768), Records("LASTREAD.BBS", kLastReadSize, 32768)),
     .steps = {Extended(scan::kAltF4), Typed("s"), kEsc, Sees("[ User #    0 of 32767 ]"), kEsc}, .exitCode = 0,
     .mayChange = {"ORV.LOG", "USERS.BBS", "LASTREAD.BBS", "USERS.BK1", "LASTREAD.BK1", "PASS.BK1"},
     .alsoCheck = UserCounts(32768, 32768)},
    {.name = "UsersAt32769",
     .damage = Both(Records("USERS.BBS", kUserSize, 32769), Records("LASTREAD.BBS", kLastReadSize, 32769)),
     .steps = {ErrorBox(26)}, .exitCode = 26, .says = {"Error #26:", "more than 32768 records"}},
    // LASTREAD.BBS
    {.name = "LastReadMissing", .damage = Missing("LASTREAD.BBS"), .steps = {ErrorBox(7)}, .exitCode = 7,
     .says = {"Error #7: The file LASTREAD.BBS", "LASTREAD.BBS: No such file or directory"}},
    {.name = "LastReadEmpty", .damage = Empty("LASTREAD.BBS"), .steps = {ErrorBox(25)}, .exitCode = 25,
     .says = {"Error #25:"}},
    {.name = "LastReadShorter", .damage = CutTo("LASTREAD.BBS", 2 * kLastReadSize), .steps = {ErrorBox(25)},
     .exitCode = 25, .says = {"Error #25:"}},
    {.name = "LastReadLonger", .damage = Appended("LASTREAD.BBS", std::vector<std::uint8_t>(kLastReadSize, 1)),
     .steps = {ErrorBox(25)}, .exitCode = 25, .says = {"Error #25:"}},
    // The board's own half-done append (a new caller who has read nothing):
    // the last record a copy of the one before, and no add user's marker.
    {.name = "LastReadLongerByACopy", .damage = Appended("LASTREAD.BBS", std::vector<std::uint8_t>(kLastReadSize, 0)),
     .steps = {ErrorBox(25)}, .exitCode = 25, .says = {"Error #25:"}},
    {.name = "LastReadPartRecord", .damage = Appended("LASTREAD.BBS", kPartRecord),
     .steps = {Extended(scan::kAltF2), Sees("Show LastRead info. for current user"), kEsc, kEsc}, .exitCode = 0},
    {.name = "LastReadGarbage", .damage = Garbage("LASTREAD.BBS", 3 * kLastReadSize),
     .steps = {Extended(scan::kAltF2), Sees("Show LastRead info. for current user"), kEsc, kEsc}, .exitCode = 0},
    {.name = "LastReadDirectory", .damage = DirectoryInstead("LASTREAD.BBS"), .steps = {ErrorBox(7)}, .exitCode = 7,
     .says = {"Error #7:", "Is a directory"}},
    {.name = "LastReadDanglingLink", .damage = DanglingLink("LASTREAD.BBS"), .steps = {ErrorBox(7)}, .exitCode = 7,
     .says = {"Error #7:"}},
    {.name = "LastReadUnreadable", .damage = Unreadable("LASTREAD.BBS"), .steps = {ErrorBox(7)}, .exitCode = 7,
     .says = {"Error #7:", "Permission denied"}, .conditions = kAsOrdinaryUser},
    {.name = "LastReadReadOnly", .damage = ReadOnly("LASTREAD.BBS"), .steps = {ErrorBox(7)}, .exitCode = 7,
     .says = {"Error #7:", "Permission denied"}, .conditions = kAsOrdinaryUser},
    {.name = "LastReadEditorSaveFails", .damage = NoDamage,
     .steps = {Extended(scan::kRight), kEditAndSave, ErrorBox(8)}, .exitCode = 8,
     .says = {"Error #8: I have trouble reading data from LASTREAD.BBS"}, .mayChange = {"ORV.LOG", "USERS.BBS"},
     .conditions = WritesFailBeyond(kUsersFileSize),
     .alsoCheck = LogSays("#1 Xola Nordmann: Name \"Ola Nordmann\" -> \"Xola Nordmann\"")},
    {.name = "LastReadAddUserAppendFails", .damage = NoDamage, .steps = {Extended(scan::kF8), kEnter}, .exitCode = 101,
     .says = {"Runtime error 101 at LASTREAD.BBS write"}, .conditions = WritesFailBeyond(3 * kLastReadSize + 50)},
    {.name = "LastReadOtherSizeWithoutExtendedLastRead",
     .damage = Both(ByteAt("CONFIG.BBS", 805, 0), CutTo("LASTREAD.BBS", kLastReadSize)),
     .steps = {kViewer, Extended(scan::kF8), kEnter, Sees("[ Editing User record # 3 ]"), kEsc, kEsc}, .exitCode = 0,
     .mayChange = {"ORV.LOG", "USERS.BBS"}},
    // SYSINFO.BBS
    {.name = "SysInfoMissing", .damage = Missing("SYSINFO.BBS"), .steps = {ErrorBox(10)}, .exitCode = 10,
     .says = {"Error #10: The systemfile SYSINFO.BBS"}},
    {.name = "SysInfoEmpty", .damage = Empty("SYSINFO.BBS"), .steps = {}, .exitCode = 100,
     .says = {"Runtime error 100 at SYSINFO.BBS read"}},
    {.name = "SysInfoShort", .damage = CutTo("SYSINFO.BBS", 100), .steps = {}, .exitCode = 100,
     .says = {"Runtime error 100 at SYSINFO.BBS read"}},
    {.name = "SysInfoLongKeepsItsTail", .damage = Appended("SYSINFO.BBS", kPartRecord),
     .steps = {Extended(scan::kAltF1), Press(kCtrlBackspace), Typed("7"), kEsc, kEnter, kEsc}, .exitCode = 0,
     .mayChange = {"ORV.LOG", "SYSINFO.BBS"}, .alsoCheck = EndsWith("SYSINFO.BBS", SysInfoRecord::kSize, kPartRecord)},
    {.name = "SysInfoGarbage", .damage = Garbage("SYSINFO.BBS", SysInfoRecord::kSize),
     .steps = {Extended(scan::kAltF1), Sees("Calls made to system"), kEsc, kEsc}, .exitCode = 0},
    {.name = "SysInfoCallerLengthAboveItsField", .damage = ByteAt("SYSINFO.BBS", 4, 255),
     .steps = {Extended(scan::kAltF1), Sees("Last user online     : Ola Nordmann"), kEsc, kEsc}, .exitCode = 0},
    {.name = "SysInfoDirectory", .damage = DirectoryInstead("SYSINFO.BBS"), .steps = {ErrorBox(10)}, .exitCode = 10,
     .says = {"Error #10:", "Is a directory"}},
    {.name = "SysInfoDanglingLink", .damage = DanglingLink("SYSINFO.BBS"), .steps = {ErrorBox(10)}, .exitCode = 10,
     .says = {"Error #10:"}},
    {.name = "SysInfoUnreadable", .damage = Unreadable("SYSINFO.BBS"), .steps = {ErrorBox(10)}, .exitCode = 10,
     .says = {"Error #10:", "Permission denied"}, .conditions = kAsOrdinaryUser},
    {.name = "SysInfoReadOnly", .damage = ReadOnly("SYSINFO.BBS"), .steps = {ErrorBox(10)}, .exitCode = 10,
     .says = {"Error #10:", "Permission denied"}, .conditions = kAsOrdinaryUser},
    {.name = "SysInfoSaveFails", .damage = NoDamage,
     .steps = {Extended(scan::kAltF1), Press(kCtrlBackspace), Typed("7"), kEsc, kEnter}, .exitCode = 101,
     .says = {"Runtime error 101 at SYSINFO.BBS write"}, .conditions = WritesFailBeyond(0)},
    // CONFIG.BBS
    {.name = "BoardConfigMissing", .damage = Missing("CONFIG.BBS"), .steps = {ErrorBox(9)}, .exitCode = 9,
     .says = {"Error #9: The configurationfile CONFIG.BBS"}},
    {.name = "BoardConfigEmpty", .damage = Empty("CONFIG.BBS"), .steps = {}, .exitCode = 100,
     .says = {"Runtime error 100 at CONFIG.BBS read"}},
    {.name = "BoardConfigShort", .damage = CutTo("CONFIG.BBS", 806), .steps = {}, .exitCode = 100,
     .says = {"Runtime error 100 at CONFIG.BBS read"}},
    {.name = "BoardConfigLong", .damage = Appended("CONFIG.BBS", kPartRecord), .steps = {kViewer, kEsc}, .exitCode = 0},
    {.name = "BoardConfigGarbage", .damage = Garbage("CONFIG.BBS", BbsConfig::kSize),
     .steps = {Sees("Sysop Sam"), kEsc}, .exitCode = 0},
    {.name = "BoardConfigSysopNameLengthAboveItsField", .damage = ByteAt("CONFIG.BBS", 766, 255),
     .steps = {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, .exitCode = 0,
     .mayChange = DumpAndBase()},
    {.name = "BoardConfigDirectory", .damage = DirectoryInstead("CONFIG.BBS"), .steps = {ErrorBox(9)}, .exitCode = 9,
     .says = {"Error #9:", "Is a directory"}},
    {.name = "BoardConfigUnreadable", .damage = Unreadable("CONFIG.BBS"), .steps = {ErrorBox(9)}, .exitCode = 9,
     .says = {"Error #9:", "Permission denied"}, .conditions = kAsOrdinaryUser},
    // CONFIG.BBS is only read: a file the sysop may not write serves.
    {.name = "BoardConfigReadOnly", .damage = ReadOnly("CONFIG.BBS"), .steps = {kViewer, kEsc}, .exitCode = 0,
     .conditions = kAsOrdinaryUser},
    {.name = "BoardConfigGoneBeforePosting", .damage = NoDamage,
     .steps = {Extended(scan::kAltF9), Meanwhile(Missing("CONFIG.BBS")), Typed("y"), ErrorBox(9)}, .exitCode = 9,
     .says = {"Error #9:"}, .mayChange = {"0.ORV", "CONFIG.BBS"}},
    // ORV.CFG
    {.name = "ProgramConfigMissing", .damage = Missing("ORV.CFG"), .steps = {ErrorBox(30)}, .exitCode = 30,
     .says = {"Error #30: The configurationfile ORV.CFG"}},
    {.name = "ProgramConfigEmpty", .damage = Empty("ORV.CFG"), .steps = {}, .exitCode = 100,
     .says = {"Runtime error 100 at ORV.CFG read"}},
    {.name = "ProgramConfigShort", .damage = CutTo("ORV.CFG", 1197), .steps = {}, .exitCode = 100,
     .says = {"Runtime error 100 at ORV.CFG read"}},
    {.name = "ProgramConfigLong", .damage = Appended("ORV.CFG", kPartRecord), .steps = {kViewer, kEsc}, .exitCode = 0},
    {.name = "ProgramConfigGarbage", .damage = Garbage("ORV.CFG", ProgramConfig::kSize),
     .steps = {Extended(scan::kAltF5), ErrorBox(17), Extended(scan::kF4), kEsc,
               Sees("Do you want to save the changes?"), Typed("n"), kEsc},
     .exitCode = 0},
    // The name ends at the first zero byte behind it, as on DOS.
    {.name = "ProgramConfigQuestionnairePathLengthAboveItsField", .damage = ByteAt("ORV.CFG", 101, 255),
     .steps = {Extended(scan::kAltF5), Sees("Questionnaire information"), kEsc, kEsc}, .exitCode = 0},
    {.name = "ProgramConfigDirectory", .damage = DirectoryInstead("ORV.CFG"), .steps = {ErrorBox(30)}, .exitCode = 30,
     .says = {"Error #30:", "Is a directory"}},
    {.name = "ProgramConfigDanglingLink", .damage = DanglingLink("ORV.CFG"), .steps = {ErrorBox(30)}, .exitCode = 30,
     .says = {"Error #30:"}},
    {.name = "ProgramConfigUnreadable", .damage = Unreadable("ORV.CFG"), .steps = {ErrorBox(30)}, .exitCode = 30,
     .says = {"Error #30:", "Permission denied"}, .conditions = kAsOrdinaryUser},
    {.name = "ProgramConfigReadOnly", .damage = ReadOnly("ORV.CFG"), .steps = {kViewer, kEsc}, .exitCode = 0,
     .conditions = kAsOrdinaryUser},
    // ORV.INI
    {.name = "SettingsMissing", .damage = Missing("ORV.INI"), .steps = {kViewer, kEsc}, .exitCode = 0},
    {.name = "SettingsEmpty", .damage = Empty("ORV.INI"), .steps = {kViewer, kEsc}, .exitCode = 0},
    {.name = "SettingsGarbage", .damage = Garbage("ORV.INI", 300), .steps = {kViewer, kEsc}, .exitCode = 0,
     .says = {"orv: settings not understood or out of range, ignored:"}},
    {.name = "SettingsLong",
     .damage = WithText("ORV.INI", ManyLines("colour = ", 5000)),
     .steps = {kViewer, kEsc}, .exitCode = 0, .says = {"ORV.INI line 1: colour = 0", "... and 4990 more lines"}},
    {.name = "SettingsPasswordLongerThanItsField",
     .damage = WithText("ORV.INI", "new_user_password = abcdefghijklmnopq\n"), .steps = {kViewer, kEsc}, .exitCode = 0,
     .says = {"ORV.INI line 1: new_user_password = (not shown)"}},
    {.name = "SettingsDirectory", .damage = DirectoryInstead("ORV.INI"), .steps = {kViewer, kEsc}, .exitCode = 0,
     .says = {"ORV.INI: the file cannot be read"}},
    {.name = "SettingsDanglingLink", .damage = DanglingLink("ORV.INI"), .steps = {kViewer, kEsc}, .exitCode = 0,
     .says = {"ORV.INI: the file cannot be read"}},
    {.name = "SettingsFifo", .damage = FifoInstead("ORV.INI"), .steps = {kViewer, kEsc}, .exitCode = 0,
     .says = {"ORV.INI: the file cannot be read: it is not a plain file"}},
    {.name = "SettingsUnreadable", .damage = Unreadable("ORV.INI"), .steps = {kViewer, kEsc}, .exitCode = 0,
     .says = {"ORV.INI: the file cannot be read: Permission denied"}, .conditions = kAsOrdinaryUser},
    // ORV.HLP
    {.name = "HelpMissing", .damage = Missing("ORV.HLP"), .steps = {kHelp, kEsc}, .exitCode = 0},
    {.name = "HelpEmpty", .damage = Empty("ORV.HLP"), .steps = {kHelp, kEsc}, .exitCode = 0},
    {.name = "HelpShort", .damage = CutTo("ORV.HLP", 100), .steps = {kHelp, kEsc}, .exitCode = 0},
    {.name = "HelpGarbage", .damage = Garbage("ORV.HLP", 5000), .steps = {kHelp, kEsc}, .exitCode = 0},
    {.name = "HelpLong", .damage = Appended("ORV.HLP", Noise(1 << 20)),
     .steps = {Extended(scan::kF1), Sees("The record viewer"), kEsc, kEsc}, .exitCode = 0},
    {.name = "HelpDirectory", .damage = DirectoryInstead("ORV.HLP"), .steps = {kHelp, kEsc}, .exitCode = 0},
    {.name = "HelpDanglingLink", .damage = DanglingLink("ORV.HLP"), .steps = {kHelp, kEsc}, .exitCode = 0},
    {.name = "HelpFifo", .damage = FifoInstead("ORV.HLP"), .steps = {kHelp, kEsc}, .exitCode = 0},
    {.name = "HelpUnreadable", .damage = Unreadable("ORV.HLP"), .steps = {kHelp, kEsc}, .exitCode = 0,
     .conditions = kAsOrdinaryUser},
    // ORV.LOG: a line that cannot be written is lost and told once, with the reason; the change is made.
    {.name = "AuditLogDirectory", .damage = DirectoryInstead("ORV.LOG"),
     .steps = {kViewer, Alt('D'), LogLost("Is a directory"), Alt('D'), kEsc}, .exitCode = 0,
     .mayChange = {"USERS.BBS"}},
    {.name = "AuditLogDanglingLink", .damage = DanglingLink("ORV.LOG"),
     .steps = {kViewer, Alt('D'), LogLost("it is a symbolic link"), Alt('D'), kEsc}, .exitCode = 0,
     .mayChange = {"USERS.BBS"}},
    {.name = "AuditLogFifo", .damage = FifoInstead("ORV.LOG"),
     .steps = {kViewer, Alt('D'), LogLost("it is not a plain file"), Alt('D'), kEsc}, .exitCode = 0,
     .mayChange = {"USERS.BBS"}},
    {.name = "AuditLogReadOnly", .damage = Both(WithText("ORV.LOG", "old lines\n"), ReadOnly("ORV.LOG")),
     .steps = {kViewer, Alt('D'), LogLost("Permission denied"), Alt('D'), kEsc}, .exitCode = 0,
     .mayChange = {"USERS.BBS"}, .conditions = kAsOrdinaryUser},
    {.name = "AuditLogWriteFails", .damage = WithText("ORV.LOG", ManyLines("old line ", 50)),
     .steps = {kViewer, Alt('D'), LogLost("File too large"), Alt('D'), kEsc}, .exitCode = 0,
     .mayChange = {"USERS.BBS"}, .conditions = WritesFailBeyond(kUsersFileSize)},
    // The questionnaire answers file
    {.name = "AnswersMissing", .damage = Missing(kAnswersFile), .steps = {Extended(scan::kAltF5), ErrorBox(17), kEsc},
     .exitCode = 0},
    {.name = "AnswersMissingAtTheDump", .damage = Missing(kAnswersFile),
     .steps = {Extended(scan::kAltF9), ErrorBox(21), Sees("Do you want to generate a message"), kEnter, kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "AnswersEmpty", .damage = Empty(kAnswersFile),
     .steps = {Extended(scan::kRight), Extended(scan::kAltF5), ErrorBox(18), kEsc}, .exitCode = 0},
    {.name = "AnswersGarbage", .damage = Garbage(kAnswersFile, 5000),
     .steps = {Extended(scan::kRight), Extended(scan::kAltF5), ErrorBox(18), kEsc}, .exitCode = 0},
    {.name = "AnswersLongLinesAndManyOfThem",
     .damage = WithText(kAnswersFile, "** Ola Nordmann answered it.\r\nName: " + std::string(100000, 'x') + "\r\n" +
                                           ManyLines("Question: ", 500)),
     .steps = {Extended(scan::kRight), Extended(scan::kAltF5), Sees("Questionnaire information"), Extended(scan::kEnd),
               kEsc, kEsc},
     .exitCode = 0},
    {.name = "AnswersDirectory", .damage = DirectoryInstead(kAnswersFile),
     .steps = {Extended(scan::kAltF5), ErrorBox(17), kEsc}, .exitCode = 0},
    {.name = "AnswersDanglingLink", .damage = DanglingLink(kAnswersFile),
     .steps = {Extended(scan::kAltF5), ErrorBox(17), kEsc}, .exitCode = 0},
    {.name = "AnswersFifo", .damage = FifoInstead(kAnswersFile), .steps = {Extended(scan::kAltF5), ErrorBox(17), kEsc},
     .exitCode = 0},
    {.name = "AnswersUnreadable", .damage = Unreadable(kAnswersFile),
     .steps = {Extended(scan::kAltF5), ErrorBox(17), kEsc}, .exitCode = 0, .conditions = kAsOrdinaryUser},
    {.name = "AnswersUpgradeWriteFails", .damage = NoDamage,
     .steps = {Extended(scan::kRight), Extended(scan::kAltF5), Sees("Questionnaire information"), Typed("y")},
     .exitCode = 101, .says = {"Runtime error 101 at USERS.BBS write"}, .conditions = WritesFailBeyond(0)},
    // The profile dump and the message base
    {.name = "DumpCannotBeWritten", .damage = NoDamage, .steps = {Extended(scan::kAltF9)}, .exitCode = 101,
     .says = {"Runtime error 101 at 0.ORV write"}, .conditions = WritesFailBeyond(0)},
    {.name = "DumpDirectory", .damage = DirectoryInstead("0.ORV"), .steps = {Extended(scan::kAltF9)}, .exitCode = 101,
     .says = {"Runtime error 101 at 0.ORV write"}},
    {.name = "DumpGoneBeforePosting", .damage = NoDamage,
     .steps = {Extended(scan::kAltF9), Sees("Do you want to generate a message"), Meanwhile(DirectoryInstead("0.ORV")),
               Typed("y"), kEnter, ErrorBox(36), kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "MsgIdxMissing", .damage = Missing("MSGIDX.BBS"), .steps = {kDumpAndPost, ErrorBox(31), kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "MsgInfoDirectory", .damage = DirectoryInstead("MSGINFO.BBS"), .steps = {kDumpAndPost, ErrorBox(32), kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "MsgHdrDanglingLink", .damage = DanglingLink("MSGHDR.BBS"), .steps = {kDumpAndPost, ErrorBox(33), kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "MsgToIdxReadOnly", .damage = ReadOnly("MSGTOIDX.BBS"), .steps = {kDumpAndPost, ErrorBox(34), kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}, .conditions = kAsOrdinaryUser},
    {.name = "MsgTxtMissing", .damage = Missing("MSGTXT.BBS"), .steps = {kDumpAndPost, ErrorBox(35), kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "MsgInfoEmpty", .damage = Empty("MSGINFO.BBS"),
     .steps = {kDumpAndPost, Sees("MSGINFO.BBS holds 0 of its 406 bytes: no message"), kEnter, kEsc}, .exitCode = 0,
     .mayChange = {"0.ORV"}},
    {.name = "MsgInfoShort", .damage = CutTo("MSGINFO.BBS", 200),
     .steps = {kDumpAndPost, Sees("MSGINFO.BBS holds 200 of its 406 bytes: no message"), kEnter, kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "MsgIdxLongerThanMsgHdr", .damage = Appended("MSGIDX.BBS", std::vector<std::uint8_t>(3, 0)),
     .steps = {kDumpAndPost, Sees("MSGIDX.BBS 1, MSGTOIDX.BBS 0, MSGHDR.BBS 0 records: no message"), kEnter, kEsc},
     .exitCode = 0, .mayChange = {"0.ORV"}},
    {.name = "MsgInfoLongKeepsItsTail", .damage = Appended("MSGINFO.BBS", kPartRecord),
     .steps = {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, .exitCode = 0,
     .mayChange = DumpAndBase(), .alsoCheck = EndsWith("MSGINFO.BBS", hudson::kInfoSize, kPartRecord)},
    {.name = "MsgInfoGarbage", .damage = Garbage("MSGINFO.BBS", hudson::kInfoSize),
     .steps = {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, .exitCode = 0,
     .mayChange = DumpAndBase()},
    {.name = "MsgInfoFull", .damage = Both(ByteAt("MSGINFO.BBS", 2, 0xFF), ByteAt("MSGINFO.BBS", 3, 0xFF)),
     .steps = {kDumpAndPost, Sees("The message base is full"), kEnter, kEsc}, .exitCode = 0, .mayChange = {"0.ORV"}},
    // The new text goes over the part block, behind the whole one.
    {.name = "MsgTxtPartRecord",
     .damage = Appended("MSGTXT.BBS", std::vector<std::uint8_t>(hudson::kTextBlockSize + 50, 0)),
     .steps = {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, .exitCode = 0,
     .mayChange = DumpAndBase(), .alsoCheck = FirstTextBlockIs(1)},
    {.name = "MsgTxtWriteFails",
     .damage = Appended("MSGTXT.BBS", std::vector<std::uint8_t>(10 * hudson::kTextBlockSize, 0)),
     .steps = {kDumpAndPost}, .exitCode = 101, .says = {"Runtime error 101 at MSGTXT.BBS write"},
     .mayChange = {"0.ORV"}, .conditions = WritesFailBeyond(10 * hudson::kTextBlockSize)},
    // Pack, sort, the whole-file changes and the reports
    {.name = "PackWritesFail", .damage = NoDamage,
     .steps = {Extended(scan::kF7), Typed("p"), Typed("10"), kEnter, kEnter}, .exitCode = 101,
     .says = {"Runtime error 101 at USERS.ORV write"}, .conditions = WritesFailBeyond(0)},
    {.name = "PackDropsAPartRecord", .damage = Appended("USERS.BBS", kPartRecord),
     .steps = {Extended(scan::kF7), Typed("p"), Typed("10"), kEnter, kEnter, Sees("users has been deleted"), kEnter,
               kEsc, kEsc},
     .exitCode = 0, .mayChange = {"ORV.LOG", "USERS.BBS", "LASTREAD.BBS", "USERS.BK1", "LASTREAD.BK1", "PASS.BK1"},
     .alsoCheck = UserCounts(1, 1)},
    {.name = "SortWritesFail", .damage = NoDamage, .steps = {Extended(scan::kAltF4), Typed("s")}, .exitCode = 101,
     .says = {"Runtime error 101 at USERS.ORV write"}, .conditions = WritesFailBeyond(0)},
    {.name = "GlobalFlagsWriteFails", .damage = NoDamage,
     .steps = {Extended(scan::kAltF7), kEnter, kEnter, Extended(scan::kRight), kEnter, Typed("y")}, .exitCode = 101,
     .says = {"Runtime error 101 at USERS.BBS write"}, .conditions = WritesFailBeyond(0)},
    {.name = "TransferTotalsWriteFail", .damage = NoDamage, .steps = {Extended(scan::kAltF6), Typed("y")},
     .exitCode = 101, .says = {"Runtime error 101 at USERS.BBS write"}, .conditions = WritesFailBeyond(0)},
    {.name = "UserListFileWriteFails", .damage = NoDamage,
     .steps = {Extended(scan::kF9), kEnter, Typed("f"), kEnter, ErrorBox(4), kEsc}, .exitCode = 0,
     .conditions = WritesFailBeyond(0)},
    {.name = "UserListFileDirectory", .damage = DirectoryInstead("USERLIST.ORV"),
     .steps = {Extended(scan::kF9), kEnter, Typed("f"), kEnter, ErrorBox(4), kEsc}, .exitCode = 0},
    {.name = "StatisticsOnGarbage", .damage = Garbage("USERS.BBS", kUsersFileSize),
     .steps = {Extended(scan::kF6), kEnter, kEnter, kEsc}, .exitCode = 0},
    {.name = "TopTenOnGarbage", .damage = Garbage("USERS.BBS", kUsersFileSize),
     .steps = {Extended(scan::kF10), kEsc, kEsc}, .exitCode = 0},
    {.name = "FindOnGarbage", .damage = Garbage("USERS.BBS", kUsersFileSize),
     .steps = {Extended(scan::kF5), Typed("n"), Typed("zzqq"), kEnter, ErrorBox(28), Typed("r"), kEsc}, .exitCode = 0},
    {.name = "StaleUsersOrv", .damage = WithText("USERS.ORV", "left over"),
     .steps = {Sees("Removed USERS.ORV left by a stopped pack or sort"), kEnter, kEsc}, .exitCode = 0,
     .mayChange = {"USERS.ORV"}},
    {.name = "MarkerGarbage",
     .damage = WithText("USERS.RPL", std::string(300, '\x01')),
     .steps = {Sees("Interrupted replacement of"), kEnter, kEsc}, .exitCode = 0, .mayChange = {"USERS.RPL"}},
    {.name = "MarkerDirectory", .damage = DirectoryInstead("USERS.RPL"),
     .steps = {Sees("Interrupted replacement of"), kEnter, kEsc}, .exitCode = 0, .mayChange = {"USERS.RPL"}},
    {.name = "MarkerWithUsersOrvOnly",
     .damage = Both(WithText("USERS.RPL", "USERS.BBS\nLASTREAD.BBS\n"), CopyOf("USERS.BBS", "USERS.ORV")),
     .steps = {Sees("Interrupted replacement of"), kEnter, kEsc}, .exitCode = 0,
     .mayChange = {"USERS.RPL", "USERS.ORV", "USERS.BBS"}, .alsoCheck = UserCounts(3, 3)},
};

// Holds no state: the board is made in the test body, so rows share no files and can run singly or
// in any order.
class DamagedInputs : public ::testing::TestWithParam<Row> {};

// The order matters: damage, change of owner, first snapshot, session, second snapshot. Apart from
// the skip the checks are EXPECTs, so one run shows everything that went wrong with a row, for
// instance a wrong exit code together with the file that was changed.
TEST_P(DamagedInputs, EndAsTheRowSaysAndChangeOnlyWhatTheyMay) {
  const Row& row = GetParam();
  FullBoard board;
  row.damage(board);
  // After the damage, because the damage is done as the user running the tests and may create
  // entries that the session's user must own as well. Before the snapshot, so that nothing done
  // here is taken for a change by the session.
  if (row.conditions.ordinaryUser) HandOverToOrdinaryUser(board);
  const Snapshot before = TakeSnapshot(board.dir());

  // Returns when the child is over, so the files are at rest for the second snapshot. The damaged
  // session cannot take the other rows down with it: a crash or a hang comes back as text in
  // misses.
  const Seen seen = RunInChild(row.steps, row.conditions, board);
  // Must come before the checks: a session that did not run still has exit code -1 and its flags
  // false, and would be reported as a failure of the program.
  if (!seen.ran) GTEST_SKIP() << "the row's conditions cannot be had here";
  EXPECT_EQ(seen.misses, "");
  EXPECT_EQ(seen.exitCode, row.exitCode) << seen.errors;
  // The texts may stand anywhere in stderr and in any order, and other output beside them is
  // accepted. That lets a row name the error and the system's reason without the directory's
  // changing path.
  for (const auto& text : row.says) EXPECT_NE(seen.errors.find(text), std::string::npos) << seen.errors;
  // The strict counterpart: where no text is expected, one stray warning fails the row, even if
  // the session otherwise ended well.
  if (row.says.empty()) {
    EXPECT_EQ(seen.errors, "");
  }
  EXPECT_TRUE(seen.left) << "the terminal was not given back";
  // Catches a program that ended too early with the right exit code, for example one that left at
  // an error box it should have come back from.
  EXPECT_TRUE(seen.scriptDone) << "keys were left over";
  // Entries that appeared or vanished count as well as changed ones, so a temporary file left
  // behind fails the row unless it is listed. The text names the offending entries, which is why
  // it is compared with an empty string.
  EXPECT_EQ(Changes(before, TakeSnapshot(board.dir()), row.mayChange), "");
  // Rows without a further check hold an empty function, and calling that would throw
  // std::bad_function_call.
  if (row.alsoCheck) row.alsoCheck(board);
}

// Without this naming function GoogleTest would number the rows, and inserting one would rename
// those after it. With it a single row can be picked by a filter that ends in its name, such as
// *UsersFifo.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedInputs, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orv::test::damaged
