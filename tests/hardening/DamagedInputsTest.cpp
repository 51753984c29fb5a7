// Damaged board and program files, one row each. A row damages one file (or
// makes writing fail), drives a whole session with the scripted console,
// and says what the sysop sees, how the program ends and which files the
// session may change; every other entry of the board directory must be left
// as it was, and the terminal is given back whatever happens. Each session
// runs in a child process, so that a crash fails its row alone and a row can
// run with writes failing or as an ordinary user.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "data/Settings.h"
#include "platform/FileDescriptor.h"
#include "reports/HudsonBase.h"
#include "reports/MessageBaseFiles.h"
#include "shell/Program.h"
#include "support/Keys.h"
#include "support/Screens.h"
#include "support/ScriptedConsole.h"
#include "support/TestBoard.h"
#include "tools/helpc/HelpCompiler.h"

namespace orv::test {
namespace {

constexpr const char* kAnswersFile = "ANSWERS.TXT";
constexpr std::size_t kUserSize = UserRecord::kSize, kLastReadSize = LastReadRecord::kSize;
constexpr std::size_t kUsersFileSize = 3 * kUserSize;  // the board's three users
constexpr uid_t kNobody = 65534;
constexpr unsigned kHangGuardSeconds = 120;

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> HelpFileBytes() {
  std::ifstream in(ORV_HELP_SOURCE, std::ios::binary);
  return helpc::CompileHelp({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// The board every row starts from: three users (Sam, Ola, Kari) with
// questionnaire answers, an empty message base, the help file and
// ORV.INI beside the program (here the same directory).
struct FullBoard : TestBoard {
  FullBoard() {
    config.SetQuestionnaireFile(kAnswersFile);
    Write();
    WriteBytes(kAnswersFile, BytesOf("** Sysop Sam answered it.\r\nAge: 60\r\n"
                                     "** Ola Nordmann answered it.\r\nAge: 50\r\n"
                                   "** Kari Hansen answered it.\r\nAge: 40\r\n"));
    static const std::vector<std::uint8_t> help = HelpFileBytes();
    WriteBytes("ORV.HLP", help);
    WriteEmptyBase(*this);
    WriteBytes("ORV.INI", BytesOf("sound = on\n"));
  }
};

// ---- Damages ----

std::vector<std::uint8_t> RecordBytes(const UserRecord& user) { return {user.bytes().begin(), user.bytes().end()}; }

using Damage = std::function<void(TestBoard&)>;

Damage Missing(std::string name) {
  return [name](TestBoard& b) { b.Remove(name); };
}
Damage CutTo(std::string name, std::size_t size) {
  return [name, size](TestBoard& b) { std::filesystem::resize_file(b.file(name), size); };
}
Damage Empty(std::string name) { return CutTo(std::move(name), 0); }
Damage Appended(std::string name, std::vector<std::uint8_t> tail) {
  return [name, tail](TestBoard& b) {
    auto bytes = b.Bytes(name);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    b.WriteBytes(name, bytes);
  };
}
// Bytes of a fixed pseudo-random sequence, the same in every run.
std::vector<std::uint8_t> Noise(std::size_t size) {
  std::mt19937 random(size);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}
Damage Garbage(std::string name, std::size_t size) {
  return [name, size](TestBoard& b) { b.WriteBytes(name, Noise(size)); };
}
Damage ByteAt(std::string name, std::size_t offset, std::uint8_t value) {
  return [name, offset, value](TestBoard& b) {
    auto bytes = b.Bytes(name);
    bytes.at(offset) = value;
    b.WriteBytes(name, bytes);
  };
}
// The file made of `count` copies of its first record.
Damage Records(std::string name, std::size_t size, std::size_t count) {
  return [name, size, count](TestBoard& b) {
    const auto first = b.Bytes(name);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size * count);
    for (std::size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), first.begin(), first.begin() + size);
    b.WriteBytes(name, bytes);
  };
}
Damage DirectoryInstead(std::string name) {
  return [name](TestBoard& b) {
    b.Remove(name);
    std::filesystem::create_directory(b.file(name));
  };
}
Damage DanglingLink(std::string name) {
  return [name](TestBoard& b) {
    b.Remove(name);
    std::filesystem::create_symlink(b.file("gone-" + name), b.file(name));
  };
}
// Opening a FIFO for reading waits for a writer: no reader may.
Damage FifoInstead(std::string name) {
  return [name](TestBoard& b) {
    b.Remove(name);
    if (::mkfifo(b.file(name).c_str(), 0600) != 0) throw std::runtime_error("no FIFO");
  };
}
Damage Permissions(std::string name, std::filesystem::perms perms) {
  return [name, perms](TestBoard& b) { std::filesystem::permissions(b.file(name), perms); };
}
// For rows that run as an ordinary user, who then cannot open the file.
Damage Unreadable(std::string name) { return Permissions(std::move(name), std::filesystem::perms::none); }
Damage ReadOnly(std::string name) {
  using std::filesystem::perms;
  return Permissions(std::move(name), perms::owner_read | perms::group_read | perms::others_read);
}
Damage WithText(std::string name, std::string text) {
  return [name, text](TestBoard& b) { b.WriteBytes(name, BytesOf(text)); };
}
Damage Both(Damage first, Damage second) {
  return [first, second](TestBoard& b) {
    first(b);
    second(b);
  };
}
void NoDamage(TestBoard&) {}

// ---- Sessions ----

// A script under construction, with what its checks missed.
struct Script {
  TestBoard& board;
  ScriptedConsole console;
  std::vector<std::string> misses;
};
using Step = std::function<void(Script&)>;

Step Press(Key key) {
  return [key](Script& s) { s.console.Press(key); };
}
Step Typed(std::string text) {
  return [text](Script& s) { s.console.Type(text); };
}
// The screen, when the program next waits for a key, shows the text.
Step Sees(std::string text) {
  return [text](Script& s) {
    s.console.Then([&s, text](const Frame& f) {
      if (ScreenText(f).find(text) == std::string::npos) {
        s.misses.push_back("the screen does not show \"" + text + "\":\n" + ScreenText(f));
      }
    });
  };
}
// Another program changes the board while the session waits for a key.
Step Meanwhile(Damage damage) {
  return [damage](Script& s) { s.console.Then([&s, damage](const Frame&) { damage(s.board); }); };
}
Step Steps(std::vector<Step> steps) {
  return [steps](Script& s) {
    for (const auto& step : steps) step(s);
  };
}

const Step kEnter = Press(kEnterKey), kEsc = Press(kEscKey);
Step Extended(std::uint8_t scanCode) { return Press(Ext(scanCode)); }
Step Alt(char letter) { return Extended(scan::AltLetter(letter)); }
// A numbered error box, left with Enter.
Step ErrorBox(int number) { return Steps({Sees("  ERROR #" + std::to_string(number) + "  "), kEnter}); }
// F2 on the current user: the name edited and saved.
const Step kEditAndSave = Steps({Extended(scan::kF2), Typed("x"), kEsc, Sees("Do you want to save the changes?"), kEnter});
// Alt-F9 on the current user: the dump, then Y at the offer and board 1.
const Step kDumpAndPost = Steps({Extended(scan::kAltF9), Sees("Do you want to generate a message"), Typed("y"),
                                 Sees("Please enter board-number:"), kEnter});
// The viewer on the first of the board's three users: the program runs.
const Step kViewer = Sees("[ User #    0 of 2 ]");
const Step kHelp = Steps({Extended(scan::kF1), Sees("  HELP Error  "), kEsc});

// What a session left behind, as the test reads it from the child.
struct Seen {
  bool ran = false;  // false: the row's conditions could not be had here
  int exitCode = -1;
  std::string errors;
  bool left = false;
  bool scriptDone = false;
  std::string misses;
};

// How a row's session runs.
struct Conditions {
  std::optional<rlim_t> fileSizeLimit = {};  // writes beyond this many bytes of any file fail
  bool ordinaryUser = false;            // not as root, who may open any file
};

struct Row {
  const char* name;
  Damage damage;
  std::vector<Step> steps;
  int exitCode;
  // Texts stderr holds (the numbered error with the system's reason, the
  // run-time report, the settings not understood); none: stderr stays empty.
  std::vector<std::string> says = {};
  // The entries of the board directory the session may change.
  std::vector<std::string> mayChange = {};
  Conditions conditions = {};
  std::function<void(const TestBoard&)> alsoCheck = {};
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The whole program as its entry point runs it: ORV.INI, then the session.
Seen RunSession(const Row& row, TestBoard& board) {
  Script script{board, {}, {}};
  for (const auto& step : row.steps) step(script);
  std::vector<IgnoredSetting> ignored;
  const Settings settings = ReadSettings(board.dir(), ignored);
  std::ostringstream errors;
  errors << IgnoredSettingsMessage(ignored);
  Seen seen;
  seen.ran = true;
  try {
    seen.exitCode = RunOrvane(script.console, settings, board.dir(), board.dir(), errors);
  } catch (const std::exception& e) {
    script.misses.push_back(std::string("the session ended by an exception: ") + e.what());
  }
  seen.errors = errors.str();
  seen.left = script.console.left();
  seen.scriptDone = script.console.scriptDone();
  for (const auto& miss : script.misses) seen.misses += miss + "\n";
  return seen;
}

bool TakeConditions(const Conditions& c) {
  if (c.fileSizeLimit) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = *c.fileSizeLimit;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  if (c.ordinaryUser && ::geteuid() == 0) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
  }
  return true;
}

void Put(std::string& out, const std::string& text) { out += std::to_string(text.size()) + ":" + text; }
std::string Take(const std::string& in, std::size_t& at) {
  const std::size_t colon = in.find(':', at);
  const std::size_t size = std::stoul(in.substr(at, colon - at));
  at = colon + 1 + size;
  return in.substr(colon + 1, size);
}

std::string Encode(const Seen& s) {
  std::string out;
  for (const std::string& field : {std::to_string(s.ran), std::to_string(s.exitCode), s.errors,
                                   std::to_string(s.left), std::to_string(s.scriptDone), s.misses}) {
    Put(out, field);
  }
  return out;
}

Seen Decode(const std::string& in) {
  std::size_t at = 0;
  Seen s;
  s.ran = Take(in, at) == "1";
  s.exitCode = std::stoi(Take(in, at));
  s.errors = Take(in, at);
  s.left = Take(in, at) == "1";
  s.scriptDone = Take(in, at) == "1";
  s.misses = Take(in, at);
  return s;
}

Seen RunInChild(const Row& row, TestBoard& board) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  FileDescriptor readEnd(pipeEnds[0]), writeEnd(pipeEnds[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    readEnd.Close();
    // A session that hangs is ended, and its row fails, long before the
    // test runner's own time-out.
    ::alarm(kHangGuardSeconds);
    const std::string report = Encode(TakeConditions(row.conditions) ? RunSession(row, board) : Seen{});
    const std::error_code ignored = WriteAll(writeEnd.get(), {reinterpret_cast<const std::uint8_t*>(report.data()), report.size()});
    ::_exit(ignored ? 1 : 0);
  }
  writeEnd.Close();
  std::string report;
  char chunk[4096];
  for (ssize_t n; (n = ::read(readEnd.get(), chunk, sizeof chunk)) != 0;) {
    if (n > 0) report.append(chunk, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    Seen crashed;
    crashed.ran = true;
    crashed.misses = "the session was killed by signal " + std::to_string(WTERMSIG(status));
    return crashed;
  }
  return Decode(report);
}

// ---- What a session changed ----

// Each entry of the board directory: its kind, permission bits and bytes.
using Snapshot = std::map<std::string, std::string>;

std::string EntryState(const std::filesystem::directory_entry& entry) {
  const auto status = entry.symlink_status();
  switch (status.type()) {
    case std::filesystem::file_type::symlink: return "link to " + std::filesystem::read_symlink(entry).string();
    case std::filesystem::file_type::directory: return "directory";
    case std::filesystem::file_type::regular: {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      return "file " + std::to_string(static_cast<int>(status.permissions())) + (in ? " " : " unreadable ") + bytes;
    }
    default: return "other";
  }
}

Snapshot TakeSnapshot(const std::filesystem::path& dir) {
  Snapshot snapshot;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    snapshot[entry.path().filename().string()] = EntryState(entry);
  }
  return snapshot;
}

// The entries that appeared, went or changed, apart from those that may.
std::string Changes(const Snapshot& before, const Snapshot& after, const std::vector<std::string>& mayChange) {
  std::string changes;
  const auto may = [&](const std::string& name) {
    return std::find(mayChange.begin(), mayChange.end(), name) != mayChange.end();
  };
  for (const auto& [name, state] : before) {
    if (may(name)) continue;
    const auto now = after.find(name);
    if (now == after.end()) changes += name + " went; ";
    else if (now->second != state) changes += name + " changed; ";
  }
  for (const auto& [name, state] : after) {
    if (!may(name) && !before.contains(name)) changes += name + " appeared; ";
  }
  return changes;
}

// Let an ordinary user have the board, apart from what the damage took.
void HandOverToOrdinaryUser(const TestBoard& board) {
  if (::geteuid() != 0) return;
  if (::chown(board.dir().c_str(), kNobody, kNobody) != 0) return;
  for (const auto& entry : std::filesystem::directory_iterator(board.dir())) {
    if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return;
  }
}

// ---- Checks beyond the snapshot ----

// The bytes of the file from `offset` on are `tail`.
std::function<void(const TestBoard&)> EndsWith(std::string name, std::size_t offset, std::vector<std::uint8_t> tail) {
  return [name, offset, tail](const TestBoard& b) {
    const auto bytes = b.Bytes(name);
    ASSERT_GE(bytes.size(), offset);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end()), tail)
        << name;
  };
}

// ---- The table ----

const std::vector<std::uint8_t> kPartRecord(50, 0xAB);
const std::vector<std::string> kBase = {"MSGIDX.BBS", "MSGINFO.BBS", "MSGHDR.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS"};
std::vector<std::string> DumpAndBase() {
  std::vector<std::string> names = kBase;
  names.push_back("0.ORV");
  return names;
}
const Conditions kAsOrdinaryUser{.fileSizeLimit = {}, .ordinaryUser = true};
Conditions WritesFailBeyond(rlim_t bytes) { return {.fileSizeLimit = bytes}; }

const Row kRows[] = {
    // USERS.BBS
    {"UsersMissing", Missing("USERS.BBS"), {ErrorBox(1)}, 1,
     {"Error #1: The userfile USERS.BBS", "USERS.BBS: No such file or directory"}},
    {"UsersEmptyBesideLastRead", Empty("USERS.BBS"), {ErrorBox(25)}, 25, {"Error #25: The size of your LASTREAD.BBS"}},
    {"UsersAndLastReadEmpty", Both(Empty("USERS.BBS"), Empty("LASTREAD.BBS")), {}, 100,
     {"Runtime error 100 at USERS.BBS read"}},
    {"UsersShorterThanARecord", Both(CutTo("USERS.BBS", 100), Empty("LASTREAD.BBS")), {}, 100,
     {"Runtime error 100 at USERS.BBS read"}},
    {"UsersPartRecordSurvivesAToggle", Appended("USERS.BBS", kPartRecord),
     {kViewer, Alt('D'), kEsc}, 0, {}, {"USERS.BBS"}, {},
     EndsWith("USERS.BBS", kUsersFileSize, kPartRecord)},
    {"UsersGarbage", Garbage("USERS.BBS", kUsersFileSize),
     {kViewer, Extended(scan::kRight), Extended(scan::kRight), Sees("[ User #    2 of 2 ]"),
      Extended(scan::kF2), kEsc, kEsc},
     0},
    {"UsersNameLengthAboveItsField", ByteAt("USERS.BBS", 0, 255),
     {Sees("Sysop Sam"), Alt('D'), kEsc}, 0, {}, {"USERS.BBS"}, {},
     [](const TestBoard& b) { EXPECT_EQ(b.Bytes("USERS.BBS")[0], 255); }},
    {"UsersDirectory", DirectoryInstead("USERS.BBS"), {ErrorBox(1)}, 1, {"Error #1:", "USERS.BBS: Is a directory"}},
    {"UsersDanglingLink", DanglingLink("USERS.BBS"), {ErrorBox(1)}, 1,
     {"Error #1:", "USERS.BBS: No such file or directory"}},
    {"UsersFifo", FifoInstead("USERS.BBS"), {ErrorBox(1)}, 1, {"Error #1:"}},
    {"UsersUnreadable", Unreadable("USERS.BBS"), {ErrorBox(1)}, 1, {"Error #1:", "USERS.BBS: Permission denied"}, {},
     kAsOrdinaryUser},
    {"UsersReadOnly", ReadOnly("USERS.BBS"), {ErrorBox(1)}, 1, {"Error #1:", "USERS.BBS: Permission denied"}, {},
     kAsOrdinaryUser},
    {"UsersToggleWriteFails", NoDamage, {Alt('D')}, 101, {"Runtime error 101 at USERS.BBS write"}, {},
     WritesFailBeyond(0)},
    {"UsersEditorSaveFails", NoDamage, {kEditAndSave, ErrorBox(3)}, 3, {"Error #3: I have trouble writing"}, {},
     WritesFailBeyond(0)},
    {"UsersAddUserAppendFails", NoDamage, {Extended(scan::kF8), kEnter}, 101, {"Runtime error 101 at USERS.BBS write"}, {},
     WritesFailBeyond(kUsersFileSize + 50)},
    {"UsersCutShortByTheBoardWhileShown", NoDamage,
     {Meanwhile(Both(CutTo("USERS.BBS", kUserSize), CutTo("LASTREAD.BBS", kLastReadSize))), Extended(scan::kDown)}, 100,
     {"Runtime error 100 at USERS.BBS read"}, {"USERS.BBS", "LASTREAD.BBS"}, {},
     [](const TestBoard& b) {
       EXPECT_EQ(b.Bytes("USERS.BBS").size(), kUserSize);
       EXPECT_EQ(b.Bytes("LASTREAD.BBS").size(), kLastReadSize);
     }},
    {"UsersPartRecordTakenByAnAddedUser", Appended("USERS.BBS", kPartRecord),
     {Extended(scan::kF8), kEnter, Sees("[ Editing User record # 3 ]"), kEsc, kEsc}, 0, {}, {"USERS.BBS", "LASTREAD.BBS"},
     {}, [](const TestBoard& b) { EXPECT_EQ(b.Bytes("USERS.BBS").size(), 4 * kUserSize); }},
    {"UsersGrownByTheBoardBeforeAnAddedUser", NoDamage,
     {Meanwhile(Both(Appended("USERS.BBS", RecordBytes(TestUser("Per Board"))),
                     Appended("LASTREAD.BBS", std::vector<std::uint8_t>(kLastReadSize, 7)))),
      Extended(scan::kF8), kEnter, Sees("[ Editing User record # 4 ]"), kEsc, kEsc},
     0, {}, {"USERS.BBS", "LASTREAD.BBS"}, {},
     [](const TestBoard& b) {
       ASSERT_EQ(b.Bytes("USERS.BBS").size(), 5 * kUserSize);
       EXPECT_EQ(b.ReadUser(3).Name(), "Per Board");
       EXPECT_EQ(b.ReadUser(4).Name(), "Name");
       EXPECT_EQ(b.Bytes("LASTREAD.BBS").size(), 5 * kLastReadSize);
       EXPECT_EQ(b.Bytes("LASTREAD.BBS")[3 * kLastReadSize], 7);
     }},
    {"UsersAt32768", Both(Records("USERS.BBS", kUserSize, 32768), Records("LASTREAD.BBS", kLastReadSize, 32768)),
     {Extended(scan::kEnd), Sees("[ User # 32767 of 32767 ]"), Extended(scan::kF8),
      Sees("USERS.BBS already holds 32768 users, the most this program handles."), kEnter, Extended(scan::kF5),
      Typed("n"), Typed("sysop"), kEnter, ErrorBox(29), Sees("List of the 2000 found users"), Extended(scan::kEnd),
      kEnter, Sees("[ User # 1999 of 32767 ]\xCD"), Typed("l"),
      Sees("List of 32768 users"), Extended(scan::kEnd), kEnter, Sees("[ User # 32767 of 32767 ]"), kEsc},
     0},
    {"UsersAt32769", Both(Records("USERS.BBS", kUserSize, 32769), Records("LASTREAD.BBS", kLastReadSize, 32769)),
     {ErrorBox(26)}, 26, {"Error #26:", "more than 32768 records"}},

    // LASTREAD.BBS
    {"LastReadMissing", Missing("LASTREAD.BBS"), {ErrorBox(7)}, 7,
     {"Error #7: The file LASTREAD.BBS", "LASTREAD.BBS: No such file or directory"}},
    {"LastReadEmpty", Empty("LASTREAD.BBS"), {ErrorBox(25)}, 25, {"Error #25:"}},
    {"LastReadShorter", CutTo("LASTREAD.BBS", 2 * kLastReadSize), {ErrorBox(25)}, 25, {"Error #25:"}},
    {"LastReadLonger", Appended("LASTREAD.BBS", std::vector<std::uint8_t>(kLastReadSize, 0)), {ErrorBox(25)}, 25,
     {"Error #25:"}},
    {"LastReadPartRecord", Appended("LASTREAD.BBS", kPartRecord),
     {Extended(scan::kAltF2), Sees("Show LastRead info. for current user"), kEsc, kEsc}, 0},
    {"LastReadGarbage", Garbage("LASTREAD.BBS", 3 * kLastReadSize),
     {Extended(scan::kAltF2), Sees("Show LastRead info. for current user"), kEsc, kEsc}, 0},
    {"LastReadDirectory", DirectoryInstead("LASTREAD.BBS"), {ErrorBox(7)}, 7, {"Error #7:", "Is a directory"}},
    {"LastReadDanglingLink", DanglingLink("LASTREAD.BBS"), {ErrorBox(7)}, 7, {"Error #7:"}},
    {"LastReadUnreadable", Unreadable("LASTREAD.BBS"), {ErrorBox(7)}, 7, {"Error #7:", "Permission denied"}, {},
     kAsOrdinaryUser},
    {"LastReadEditorSaveFails", NoDamage, {Extended(scan::kRight), kEditAndSave, ErrorBox(8)}, 8,
     {"Error #8: I have trouble reading data from LASTREAD.BBS"}, {"USERS.BBS"}, WritesFailBeyond(kUsersFileSize)},
    {"LastReadAddUserAppendFails", NoDamage, {Extended(scan::kF8), kEnter}, 101,
     {"Runtime error 101 at LASTREAD.BBS write"}, {}, WritesFailBeyond(3 * kLastReadSize + 50)},
    {"LastReadOtherSizeWithoutExtendedLastRead", Both(ByteAt("CONFIG.BBS", 805, 0), CutTo("LASTREAD.BBS", kLastReadSize)),
     {kViewer, Extended(scan::kF8), kEnter, Sees("[ Editing User record # 3 ]"), kEsc, kEsc}, 0, {}, {"USERS.BBS"}},

    // SYSINFO.BBS
    {"SysInfoMissing", Missing("SYSINFO.BBS"), {ErrorBox(10)}, 10, {"Error #10: The systemfile SYSINFO.BBS"}},
    {"SysInfoEmpty", Empty("SYSINFO.BBS"), {}, 100, {"Runtime error 100 at SYSINFO.BBS read"}},
    {"SysInfoShort", CutTo("SYSINFO.BBS", 100), {}, 100, {"Runtime error 100 at SYSINFO.BBS read"}},
    {"SysInfoLongKeepsItsTail", Appended("SYSINFO.BBS", kPartRecord),
     {Extended(scan::kAltF1), Press(kCtrlBackspace), Typed("7"), kEsc, kEnter, kEsc}, 0, {}, {"SYSINFO.BBS"}, {},
     EndsWith("SYSINFO.BBS", SysInfoRecord::kSize, kPartRecord)},
    {"SysInfoGarbage", Garbage("SYSINFO.BBS", SysInfoRecord::kSize),
     {Extended(scan::kAltF1), Sees("Calls made to system"), kEsc, kEsc}, 0},
    {"SysInfoCallerLengthAboveItsField", ByteAt("SYSINFO.BBS", 4, 255),
     {Extended(scan::kAltF1), Sees("Last user online     : Ola Nordmann"), kEsc, kEsc}, 0},
    {"SysInfoDirectory", DirectoryInstead("SYSINFO.BBS"), {ErrorBox(10)}, 10, {"Error #10:", "Is a directory"}},
    {"SysInfoDanglingLink", DanglingLink("SYSINFO.BBS"), {ErrorBox(10)}, 10, {"Error #10:"}},
    {"SysInfoSaveFails", NoDamage, {Extended(scan::kAltF1), Press(kCtrlBackspace), Typed("7"), kEsc, kEnter}, 101,
     {"Runtime error 101 at SYSINFO.BBS write"}, {}, WritesFailBeyond(0)},

    // CONFIG.BBS
    {"BoardConfigMissing", Missing("CONFIG.BBS"), {ErrorBox(9)}, 9, {"Error #9: The configurationfile CONFIG.BBS"}},
    {"BoardConfigEmpty", Empty("CONFIG.BBS"), {}, 100, {"Runtime error 100 at CONFIG.BBS read"}},
    {"BoardConfigShort", CutTo("CONFIG.BBS", 806), {}, 100, {"Runtime error 100 at CONFIG.BBS read"}},
    {"BoardConfigLong", Appended("CONFIG.BBS", kPartRecord), {kViewer, kEsc}, 0},
    {"BoardConfigGarbage", Garbage("CONFIG.BBS", BbsConfig::kSize), {Sees("Sysop Sam"), kEsc}, 0},
    {"BoardConfigSysopNameLengthAboveItsField", ByteAt("CONFIG.BBS", 766, 255),
     {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, 0, {}, DumpAndBase()},
    {"BoardConfigDirectory", DirectoryInstead("CONFIG.BBS"), {ErrorBox(9)}, 9, {"Error #9:", "Is a directory"}},
    {"BoardConfigGoneBeforePosting", NoDamage,
     {Extended(scan::kAltF9), Meanwhile(Missing("CONFIG.BBS")), Typed("y"), ErrorBox(9)}, 9, {"Error #9:"},
     {"0.ORV", "CONFIG.BBS"}},

    // ORV.CFG
    {"ProgramConfigMissing", Missing("ORV.CFG"), {ErrorBox(30)}, 30, {"Error #30: The configurationfile ORV.CFG"}},
    {"ProgramConfigEmpty", Empty("ORV.CFG"), {}, 100, {"Runtime error 100 at ORV.CFG read"}},
    {"ProgramConfigShort", CutTo("ORV.CFG", 1197), {}, 100, {"Runtime error 100 at ORV.CFG read"}},
    {"ProgramConfigLong", Appended("ORV.CFG", kPartRecord), {kViewer, kEsc}, 0},
    {"ProgramConfigGarbage", Garbage("ORV.CFG", ProgramConfig::kSize),
     {Extended(scan::kAltF5), ErrorBox(17), Extended(scan::kF4), kEsc, Sees("Do you want to save the changes?"), Typed("n"), kEsc},
     0},
    // The name ends at the first zero byte behind it, as on DOS.
    {"ProgramConfigQuestionnairePathLengthAboveItsField", ByteAt("ORV.CFG", 101, 255),
     {Extended(scan::kAltF5), Sees("Questionnaire information"), kEsc, kEsc}, 0},
    {"ProgramConfigDirectory", DirectoryInstead("ORV.CFG"), {ErrorBox(30)}, 30, {"Error #30:", "Is a directory"}},
    {"ProgramConfigDanglingLink", DanglingLink("ORV.CFG"), {ErrorBox(30)}, 30, {"Error #30:"}},
    {"ProgramConfigReadOnly", ReadOnly("ORV.CFG"), {ErrorBox(30)}, 30, {"Error #30:", "Permission denied"}, {},
     kAsOrdinaryUser},

    // ORV.INI
    {"SettingsMissing", Missing("ORV.INI"), {kViewer, kEsc}, 0},
    {"SettingsEmpty", Empty("ORV.INI"), {kViewer, kEsc}, 0},
    {"SettingsGarbage", Garbage("ORV.INI", 300), {kViewer, kEsc}, 0,
     {"orv: settings not understood or out of range, ignored:"}},
    {"SettingsLong", WithText("ORV.INI", [] {
       std::string lines;
       for (int i = 0; i < 5000; ++i) lines += "colour = " + std::to_string(i) + "\n";
       return lines;
     }()),
     {kViewer, kEsc}, 0, {"ORV.INI line 1: colour = 0", "... and 4990 more lines"}},
    {"SettingsPasswordLongerThanItsField", WithText("ORV.INI", "new_user_password = abcdefghijklmnopq\n"), {kViewer, kEsc}, 0,
     {"ORV.INI line 1: new_user_password = (not shown)"}},
    {"SettingsDirectory", DirectoryInstead("ORV.INI"), {kViewer, kEsc}, 0, {"ORV.INI: the file cannot be read"}},
    {"SettingsDanglingLink", DanglingLink("ORV.INI"), {kViewer, kEsc}, 0, {"ORV.INI: the file cannot be read"}},
    {"SettingsFifo", FifoInstead("ORV.INI"), {kViewer, kEsc}, 0, {"ORV.INI: the file cannot be read: it is not a plain file"}},
    {"SettingsUnreadable", Unreadable("ORV.INI"), {kViewer, kEsc}, 0, {"ORV.INI: the file cannot be read: Permission denied"},
     {}, kAsOrdinaryUser},

    // ORV.HLP
    {"HelpMissing", Missing("ORV.HLP"), {kHelp, kEsc}, 0},
    {"HelpEmpty", Empty("ORV.HLP"), {kHelp, kEsc}, 0},
    {"HelpShort", CutTo("ORV.HLP", 100), {kHelp, kEsc}, 0},
    {"HelpGarbage", Garbage("ORV.HLP", 5000), {kHelp, kEsc}, 0},
    {"HelpLong", Appended("ORV.HLP", Noise(1 << 20)),
     {Extended(scan::kF1), Sees("The record viewer"), kEsc, kEsc}, 0},
    {"HelpDirectory", DirectoryInstead("ORV.HLP"), {kHelp, kEsc}, 0},
    {"HelpDanglingLink", DanglingLink("ORV.HLP"), {kHelp, kEsc}, 0},
    {"HelpFifo", FifoInstead("ORV.HLP"), {kHelp, kEsc}, 0},
    {"HelpUnreadable", Unreadable("ORV.HLP"), {kHelp, kEsc}, 0, {}, {}, kAsOrdinaryUser},

    // The questionnaire answers file
    {"AnswersMissing", Missing(kAnswersFile), {Extended(scan::kAltF5), ErrorBox(17), kEsc}, 0},
    {"AnswersMissingAtTheDump", Missing(kAnswersFile),
     {Extended(scan::kAltF9), ErrorBox(21), Sees("Do you want to generate a message"), kEnter, kEsc}, 0, {}, {"0.ORV"}},
    {"AnswersEmpty", Empty(kAnswersFile), {Extended(scan::kRight), Extended(scan::kAltF5), ErrorBox(18), kEsc}, 0},
    {"AnswersGarbage", Garbage(kAnswersFile, 5000), {Extended(scan::kRight), Extended(scan::kAltF5), ErrorBox(18), kEsc}, 0},
    {"AnswersLongLinesAndManyOfThem", WithText(kAnswersFile, [] {
       std::string text = "** Ola Nordmann answered it.\r\nName: " + std::string(100000, 'x') + "\r\n";
       for (int i = 0; i < 500; ++i) text += "Question " + std::to_string(i) + ": yes\r\n";
       return text;
     }()),
     {Extended(scan::kRight), Extended(scan::kAltF5), Sees("Questionnaire information"), Extended(scan::kEnd), kEsc, kEsc}, 0},
    {"AnswersDirectory", DirectoryInstead(kAnswersFile), {Extended(scan::kAltF5), ErrorBox(17), kEsc}, 0},
    {"AnswersDanglingLink", DanglingLink(kAnswersFile), {Extended(scan::kAltF5), ErrorBox(17), kEsc}, 0},
    {"AnswersFifo", FifoInstead(kAnswersFile), {Extended(scan::kAltF5), ErrorBox(17), kEsc}, 0},
    {"AnswersUnreadable", Unreadable(kAnswersFile), {Extended(scan::kAltF5), ErrorBox(17), kEsc}, 0, {}, {},
     kAsOrdinaryUser},
    {"AnswersUpgradeWriteFails", NoDamage,
     {Extended(scan::kRight), Extended(scan::kAltF5), Sees("Questionnaire information"), Typed("y")}, 101,
     {"Runtime error 101 at USERS.BBS write"}, {}, WritesFailBeyond(0)},

    // The profile dump and the message base
    {"DumpCannotBeWritten", NoDamage, {Extended(scan::kAltF9)}, 101, {"Runtime error 101 at 0.ORV write"}, {},
     WritesFailBeyond(0)},
    {"DumpDirectory", DirectoryInstead("0.ORV"), {Extended(scan::kAltF9)}, 101, {"Runtime error 101 at 0.ORV write"}},
    {"DumpGoneBeforePosting", NoDamage,
     {Extended(scan::kAltF9), Sees("Do you want to generate a message"), Meanwhile(DirectoryInstead("0.ORV")), Typed("y"),
      kEnter, ErrorBox(36), kEsc},
     0, {}, {"0.ORV"}},
    {"MsgIdxMissing", Missing("MSGIDX.BBS"), {kDumpAndPost, ErrorBox(31), kEsc}, 0, {}, {"0.ORV"}},
    {"MsgInfoDirectory", DirectoryInstead("MSGINFO.BBS"), {kDumpAndPost, ErrorBox(32), kEsc}, 0, {}, {"0.ORV"}},
    {"MsgHdrDanglingLink", DanglingLink("MSGHDR.BBS"), {kDumpAndPost, ErrorBox(33), kEsc}, 0, {}, {"0.ORV"}},
    {"MsgToIdxReadOnly", ReadOnly("MSGTOIDX.BBS"), {kDumpAndPost, ErrorBox(34), kEsc}, 0, {}, {"0.ORV"},
     kAsOrdinaryUser},
    {"MsgTxtMissing", Missing("MSGTXT.BBS"), {kDumpAndPost, ErrorBox(35), kEsc}, 0, {}, {"0.ORV"}},
    {"MsgInfoEmpty", Empty("MSGINFO.BBS"), {kDumpAndPost}, 100, {"Runtime error 100 at MSGINFO.BBS read"},
     {"0.ORV"}},
    {"MsgInfoShort", CutTo("MSGINFO.BBS", 200), {kDumpAndPost}, 100, {"Runtime error 100 at MSGINFO.BBS read"},
     {"0.ORV"}},
    {"MsgInfoLongKeepsItsTail", Appended("MSGINFO.BBS", kPartRecord),
     {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, 0, {}, DumpAndBase(), {},
     EndsWith("MSGINFO.BBS", hudson::kInfoSize, kPartRecord)},
    {"MsgInfoGarbage", Garbage("MSGINFO.BBS", hudson::kInfoSize),
     {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, 0, {}, DumpAndBase()},
    {"MsgInfoFull", Both(ByteAt("MSGINFO.BBS", 2, 0xFF), ByteAt("MSGINFO.BBS", 3, 0xFF)),
     {kDumpAndPost, Sees("The message base is full"), kEnter, kEsc}, 0, {}, {"0.ORV"}},
    {"MsgTxtPartRecord", Appended("MSGTXT.BBS", kPartRecord),
     {kDumpAndPost, Sees("Message written to \"Sysop Sam\""), kEnter, kEsc}, 0, {}, DumpAndBase()},
    {"MsgTxtWriteFails", Appended("MSGTXT.BBS", std::vector<std::uint8_t>(10 * hudson::kTextBlockSize, 0)),
     {kDumpAndPost}, 101, {"Runtime error 101 at MSGTXT.BBS write"}, {"0.ORV"},
     WritesFailBeyond(10 * hudson::kTextBlockSize)},

    // Pack, sort, the whole-file changes and the reports
    {"PackWritesFail", NoDamage, {Extended(scan::kF7), Typed("p"), Typed("10"), kEnter, kEnter}, 101,
     {"Runtime error 101 at USERS.ORV write"}, {}, WritesFailBeyond(0)},
    {"PackDropsAPartRecord", Appended("USERS.BBS", kPartRecord),
     {Extended(scan::kF7), Typed("p"), Typed("10"), kEnter, kEnter, Sees("users has been deleted"), kEnter, kEsc, kEsc},
     0, {}, {"USERS.BBS", "LASTREAD.BBS"}, {},
     [](const TestBoard& b) { EXPECT_EQ(b.Bytes("USERS.BBS").size(), 1 * kUserSize); }},
    {"SortWritesFail", NoDamage, {Extended(scan::kAltF4), Typed("s")}, 101, {"Runtime error 101 at USERS.ORV write"},
     {}, WritesFailBeyond(0)},
    {"GlobalFlagsWriteFails", NoDamage,
     {Extended(scan::kAltF7), kEnter, kEnter, Extended(scan::kRight), kEnter, Typed("y")}, 101,
     {"Runtime error 101 at USERS.BBS write"}, {}, WritesFailBeyond(0)},
    {"TransferTotalsWriteFail", NoDamage, {Extended(scan::kAltF6), Typed("y")}, 101,
     {"Runtime error 101 at USERS.BBS write"}, {}, WritesFailBeyond(0)},
    {"UserListFileWriteFails", NoDamage, {Extended(scan::kF9), kEnter, Typed("f"), kEnter, ErrorBox(4), kEsc}, 0, {},
     {}, WritesFailBeyond(0)},
    {"UserListFileDirectory", DirectoryInstead("USERLIST.ORV"),
     {Extended(scan::kF9), kEnter, Typed("f"), kEnter, ErrorBox(4), kEsc}, 0},
    {"StatisticsOnGarbage", Garbage("USERS.BBS", kUsersFileSize), {Extended(scan::kF6), kEnter, kEnter, kEsc}, 0},
    {"TopTenOnGarbage", Garbage("USERS.BBS", kUsersFileSize), {Extended(scan::kF10), kEsc, kEsc}, 0},
    {"FindOnGarbage", Garbage("USERS.BBS", kUsersFileSize),
     {Extended(scan::kF5), Typed("n"), Typed("zzqq"), kEnter, ErrorBox(28), Typed("r"), kEsc}, 0},
    {"StaleUsersOrv", WithText("USERS.ORV", "left over"),
     {Sees("Removed USERS.ORV left by a stopped pack or sort"), kEnter, kEsc}, 0, {}, {"USERS.ORV"}},
    {"MarkerGarbage", Both(WithText("USERS.RPL", std::string(300, '\x01')), Records("USERS.BBS", kUserSize, 3)),
     {Sees("Interrupted replacement of"), kEnter, kEsc}, 0, {}, {"USERS.RPL"}},
    {"MarkerDirectory", DirectoryInstead("USERS.RPL"), {Sees("Interrupted replacement of"), kEnter, kEsc}, 0, {},
     {"USERS.RPL"}},
    {"MarkerWithUsersOrvOnly", Both(WithText("USERS.RPL", "USERS.BBS\nLASTREAD.BBS\n"),
                                    [](TestBoard& b) { b.WriteBytes("USERS.ORV", b.Bytes("USERS.BBS")); }),
     {Sees("Interrupted replacement of"), kEnter, kEsc}, 0, {}, {"USERS.RPL", "USERS.ORV", "USERS.BBS"}},
};

class DamagedInputs : public ::testing::TestWithParam<Row> {};

TEST_P(DamagedInputs, EndAsTheRowSaysAndChangeOnlyWhatTheyMay) {
  const Row& row = GetParam();
  FullBoard board;
  row.damage(board);
  if (row.conditions.ordinaryUser) HandOverToOrdinaryUser(board);
  const Snapshot before = TakeSnapshot(board.dir());

  const Seen seen = RunInChild(row, board);
  if (!seen.ran) GTEST_SKIP() << "the row's conditions cannot be had here";
  EXPECT_EQ(seen.misses, "");
  EXPECT_EQ(seen.exitCode, row.exitCode) << seen.errors;
  for (const auto& text : row.says) EXPECT_NE(seen.errors.find(text), std::string::npos) << seen.errors;
  if (row.says.empty()) {
    EXPECT_EQ(seen.errors, "");
  }
  EXPECT_TRUE(seen.left) << "the terminal was not given back";
  EXPECT_TRUE(seen.scriptDone) << "keys were left over";
  EXPECT_EQ(Changes(before, TakeSnapshot(board.dir()), row.mayChange), "");
  if (row.alsoCheck) row.alsoCheck(board);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedInputs, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orv::test
