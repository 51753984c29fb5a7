/*
 * Posts messages to the files of a test board and compares their bytes before and after. Post
 * opens a new MessageBase for each message, so what one posting leaves for the next has to be in
 * the files. WriteBaseWithMessages lays down a small consistent base, and ExpectReadable states
 * what must hold even after a posting was cut off. Locks and interrupted postings need a second
 * process, so those tests fork a child and check how it ended before they look at the files.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "data/hudson/MessageBase.h"
#include "data/hudson/MessageBaseFiles.h"

namespace orv::test {
namespace {

using std::chrono::milliseconds;

// Fixed names and times, which ExpectHeader looks for again. The letters repeat after 26, and 255
// is no multiple of that, so full blocks start differently: the first with A, the second with V.
// Blocks joined in the wrong order would show.
hudson::NewMessage Message(int board, std::size_t textLength) {
  hudson::NewMessage m{board, "09:05", "12-20-26", "Kari Hansen", "Sysop Sam", "Your 'record' at this BBS...", {}};
  for (std::size_t i = 0; i < textLength; ++i) m.text.push_back(static_cast<std::uint8_t>('A' + i % 26));
  return m;
}

hudson::AppendResult Post(const TestBoard& board, const hudson::NewMessage& message, milliseconds wait = {}) {
  hudson::MessageBase base;
  // Open returns the file that failed, or nothing on success.
  EXPECT_FALSE(base.Open(board.dir()).has_value());
  return base.Append(message, wait);
}

// A base holding two messages of other users, number 5 on board 3 (text
// blocks 0 and 1) and number 6 on board 17 (block 2), the bytes of their
// records filled with patterns that must survive.
BaseBytes WriteBaseWithMessages(const TestBoard& board) {
  const auto pattern = [](std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    // The factor 7 is odd, so 256 bytes in a row are all different and a shifted or overwritten
    // record is noticed.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
  };
  std::vector<std::uint8_t> info(406, 0);
  info[0] = 5;     // lowest 5
  info[2] = 6;     // highest 6
  info[4] = 2;     // total 2
  // The counter of board n is at 6 + 2 * (n - 1), after the three words for lowest, highest and
  // total.
  info[6 + 2 * 2] = 1;   // board 3
  info[6 + 2 * 16] = 1;  // board 17
  board.WriteBytes("MSGINFO.BBS", info);
  board.WriteBytes("MSGIDX.BBS", {5, 0, 3, 6, 0, 17});
  auto headers = pattern(2 * 187, 1);
  const struct {
    std::uint8_t number, firstBlock, blocks, board;
  } messages[] = {{5, 0, 2, 3}, {6, 2, 1, 17}};
  for (std::size_t i = 0; i < 2; ++i) {
    // Only the number, the blocks and the board get real values, high bytes included: pattern left
    // in those would point at blocks that MSGTXT.BBS does not hold. The other bytes stay pattern.
    std::uint8_t* h = headers.data() + 187 * i;
    h[0] = messages[i].number, h[1] = 0;
    h[8] = messages[i].firstBlock, h[9] = 0;
    h[10] = messages[i].blocks, h[11] = 0;
    h[26] = messages[i].board;
  }
  board.WriteBytes("MSGHDR.BBS", headers);
  board.WriteBytes("MSGTOIDX.BBS", pattern(2 * 36, 2));
  board.WriteBytes("MSGTXT.BBS", pattern(3 * 256, 3));
  return ReadBase(board);
}

void ExpectHeader(const std::vector<std::uint8_t>& h, unsigned number, unsigned firstBlock, unsigned blocks,
                  int board) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(h.size(), 187u);
  EXPECT_EQ(U16(h, 0), number);
  EXPECT_EQ(U16(h, 8), firstBlock);
  EXPECT_EQ(U16(h, 10), blocks);
  EXPECT_EQ(h[24], 0x48);
  EXPECT_EQ(h[26], board);
  EXPECT_EQ(Text(h, 27), "09:05");
  EXPECT_EQ(Text(h, 33), "12-20-26");
  EXPECT_EQ(Text(h, 42), "Kari Hansen");
  EXPECT_EQ(Text(h, 78), "Sysop Sam");
  EXPECT_EQ(Text(h, 114), "Your 'record' at this BBS...");
  for (std::size_t at : {2, 4, 6, 12, 14, 16, 18, 22}) EXPECT_EQ(U16(h, at), 0u) << "offset " << at;
  for (std::size_t at : {20, 21, 25}) EXPECT_EQ(h[at], 0) << "offset " << at;
}

TEST(MessageBase, FirstMessageOnAnEmptyBase) {
  TestBoard board;
  WriteEmptyBase(board);
  // 511 bytes make three blocks: 255, 255 and 1.
  const auto message = Message(1, 511);
  const auto result = Post(board, message);
  EXPECT_EQ(result.outcome, hudson::AppendResult::Posted);
  EXPECT_EQ(result.number, 1);

  const BaseBytes after = ReadBase(board);
  const auto& info = after.at("MSGINFO.BBS");
  ASSERT_EQ(info.size(), 406u);
  // Posting leaves the lowest number alone, even for the first message.
  EXPECT_EQ(U16(info, 0), 0u);
  EXPECT_EQ(U16(info, 2), 1u);
  EXPECT_EQ(U16(info, 4), 1u);
  EXPECT_EQ(U16(info, 6), 1u);
  EXPECT_EQ(std::count(info.begin() + 8, info.end(), 0), 406 - 8);
  EXPECT_EQ(after.at("MSGIDX.BBS"), (std::vector<std::uint8_t>{1, 0, 1}));
  ExpectHeader(after.at("MSGHDR.BBS"), 1, 0, 3, 1);
  const auto& to = after.at("MSGTOIDX.BBS");
  ASSERT_EQ(to.size(), 36u);
  EXPECT_EQ(Text(to, 0), "Kari Hansen");
  EXPECT_EQ(std::count(to.begin() + 12, to.end(), 0), 24);

  const auto& txt = after.at("MSGTXT.BBS");
  ASSERT_EQ(txt.size(), 3 * 256u);
  std::vector<std::uint8_t> joined;
  for (std::size_t b = 0; b < 3; ++b) {
    const auto block = Record(txt, 256, b);
    EXPECT_EQ(block[0], b < 2 ? 255 : 1);
    joined.insert(joined.end(), block.begin() + 1, block.begin() + 1 + block[0]);
  }
  EXPECT_EQ(joined, message.text);
  // The last block uses its length byte and one character, so 254 zeros follow.
  EXPECT_EQ(std::count(txt.begin() + 2 * 256 + 2, txt.end(), 0), 254);
}

TEST(MessageBase, MessageAppendedBehindOtherBoardsMessages) {
  TestBoard board;
  const BaseBytes before = WriteBaseWithMessages(board);
  // 300 bytes make two blocks, 255 and 45. Blocks 0 to 2 are taken, so these become 3 and 4.
  const auto result = Post(board, Message(17, 300));
  EXPECT_EQ(result.number, 7);

  const BaseBytes after = ReadBase(board);
  for (const char* name : kBaseFiles) {
    // MSGINFO.BBS is changed in place and does not grow; its counters are compared below.
    if (std::string(name) == "MSGINFO.BBS") continue;
    const auto& old = before.at(name);
    // Stops here if the file did not grow, since std::equal would otherwise read past the end of a
    // shorter one.
    ASSERT_GT(after.at(name).size(), old.size()) << name;
    EXPECT_TRUE(std::equal(old.begin(), old.end(), after.at(name).begin())) << name << " keeps its records";
  }
  auto info = after.at("MSGINFO.BBS");
  EXPECT_EQ(U16(info, 0), 5u);
  EXPECT_EQ(U16(info, 2), 7u);
  EXPECT_EQ(U16(info, 4), 3u);
  EXPECT_EQ(U16(info, 6 + 2 * 16), 2u);
  // Puts the three raised counters back, so that any other difference in the 406 bytes fails the
  // comparison.
  info[2] = 6, info[4] = 2, info[6 + 2 * 16] = 1;
  EXPECT_EQ(info, before.at("MSGINFO.BBS")) << "no other counter changes";
  EXPECT_EQ(Record(after.at("MSGIDX.BBS"), 3, 2), (std::vector<std::uint8_t>{7, 0, 17}));
  ExpectHeader(Record(after.at("MSGHDR.BBS"), 187, 2), 7, 3, 2, 17);
  EXPECT_EQ(Text(Record(after.at("MSGTOIDX.BBS"), 36, 2), 0), "Kari Hansen");
  EXPECT_EQ(after.at("MSGTXT.BBS").size(), 5 * 256u);
}

TEST(MessageBase, AFileThatCannotBeOpenedIsNamedAndNothingIsWritten) {
  const struct {
    const char* name;
    hudson::BaseFile id;
  } cases[] = {{"MSGIDX.BBS", hudson::BaseFile::Index},
               {"MSGINFO.BBS", hudson::BaseFile::Info},
               {"MSGHDR.BBS", hudson::BaseFile::Header},
               {"MSGTOIDX.BBS", hudson::BaseFile::ToIndex},
               {"MSGTXT.BBS", hudson::BaseFile::Text}};
  for (const auto& c : cases) {
    TestBoard board;
    WriteBaseWithMessages(board);
    board.Remove(c.name);
    const BaseBytes before = ReadBase(board);
    hudson::MessageBase base;
    EXPECT_EQ(base.Open(board.dir()), c.id) << c.name;
    EXPECT_EQ(ReadBase(board), before) << c.name;
  }
}

TEST(MessageBase, FilesAreFoundWhateverTheCaseOfTheirNames) {
  TestBoard board;
  WriteEmptyBase(board);
  std::filesystem::rename(board.file("MSGTXT.BBS"), board.file("msgtxt.bbs"));
  EXPECT_EQ(Post(board, Message(1, 10)).outcome, hudson::AppendResult::Posted);
  // Ten characters still take a whole block, and it must land in the existing lower-case file, not
  // in a second one under the usual name.
  EXPECT_EQ(board.Bytes("msgtxt.bbs").size(), 256u);
  EXPECT_FALSE(std::filesystem::exists(board.file("MSGTXT.BBS")));
}

TEST(MessageBase, NothingIsWrittenWhenTheCountersAreFull) {
  TestBoard board;
  WriteBaseWithMessages(board);
  auto info = board.Bytes("MSGINFO.BBS");
  info[2] = 0xFE, info[3] = 0xFF;  // 65534, the last number a message may have
  board.WriteBytes("MSGINFO.BBS", info);
  const BaseBytes before = ReadBase(board);
  // The next number would be 65535, which marks a deleted message. The total and the counter of
  // board 1 still have room, so the highest number alone causes the refusal.
  EXPECT_EQ(Post(board, Message(1, 10)).outcome, hudson::AppendResult::Full);
  EXPECT_EQ(ReadBase(board), before);
}

// Another program that holds a write lock on MSGINFO.BBS until told to go.
class LockHolder {
 public:
  // Returns only after the child has reported on its lock, so the test never runs ahead of it. The
  // holder has to be another process, because fcntl locks do not conflict within one. One pipe
  // carries the child's answer, the other keeps the child waiting.
  explicit LockHolder(const std::filesystem::path& file) {
    int locked[2], release[2];
    if (::pipe(locked) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(locked[0]);
      ::close(release[1]);
      const int fd = ::open(file.c_str(), O_RDWR);
      // Start and length stay zero, which locks the whole file however far it grows. F_SETLK does
      // not wait, so the answer comes at once.
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      (void)!::write(locked[1], &ok, 1);
      // Nothing is ever sent: the read ends when the parent closes its end. The child must have
      // closed its own copy of that end first, or it would wait forever.
      char c;
      (void)!::read(release[0], &c, 1);
      ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release[0]);
    release_ = release[1];
    // Stays 'n' if the child dies before answering: the parent has closed its copy of the write
    // end, so the read then returns nothing instead of hanging.
    char ok = 'n';
    (void)!::read(locked[0], &ok, 1);
    ::close(locked[0]);
    holds_ = ok == 'y';
  }
  // Ends and reaps the child even when an ASSERT leaves the test early.
  ~LockHolder() { Release(); }
  bool holds() const { return holds_; }
  void Release() {
    // A second call does nothing, so the destructor may follow an explicit Release.
    if (release_ < 0) return;
    ::close(release_);
    release_ = -1;
    // The pipe has to be closed before the wait, or the child would never exit. Once waitpid
    // returns, the child is gone and its lock with it, so the next posting finds the file free.
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holds_ = false;
};

TEST(MessageBase, WaitsForAnotherProgramsLockAndGivesUpWithoutWriting) {
  TestBoard board;
  WriteBaseWithMessages(board);
  const BaseBytes before = ReadBase(board);
  LockHolder other(board.file("MSGINFO.BBS"));
  ASSERT_TRUE(other.holds());
  EXPECT_EQ(Post(board, Message(1, 10), milliseconds(60)).outcome, hudson::AppendResult::Locked);
  EXPECT_EQ(ReadBase(board), before);
  other.Release();
  // The same message goes through without any wait, so the lock was all that stood in the way.
  EXPECT_EQ(Post(board, Message(1, 10)).outcome, hudson::AppendResult::Posted);
}

// What a reader of the base relies on: every index entry has its header,
// every header's text blocks exist, and the counters count no message that
// is not there.
void ExpectReadable(const BaseBytes& base) {
  const auto& idx = base.at("MSGIDX.BBS");
  const auto& hdr = base.at("MSGHDR.BBS");
  const auto& to = base.at("MSGTOIDX.BBS");
  const auto& txt = base.at("MSGTXT.BBS");
  const auto& info = base.at("MSGINFO.BBS");
  // Whole records first: the loops below read by record and would run past the end of a torn file.
  ASSERT_EQ(hdr.size() % 187, 0u);
  ASSERT_EQ(idx.size() % 3, 0u);
  ASSERT_EQ(to.size() % 36, 0u);
  ASSERT_EQ(txt.size() % 256, 0u);
  const std::size_t headers = hdr.size() / 187;
  // Headers may outnumber index entries but not the other way round, because the header is written
  // first. A posting stopped between the two leaves 3 headers and 2 entries.
  ASSERT_LE(idx.size() / 3, headers);
  ASSERT_LE(to.size() / 36, headers);
  unsigned highestIndexed = 0;
  for (std::size_t i = 0; i < idx.size() / 3; ++i) {
    const auto h = Record(hdr, 187, i);
    // Entry i belongs to header i; the position is the only link between the files.
    EXPECT_EQ(U16(idx, 3 * i), U16(h, 0)) << "index " << i;
    highestIndexed = std::max(highestIndexed, U16(idx, 3 * i));
  }
  for (std::size_t i = 0; i < headers; ++i) {
    const auto h = Record(hdr, 187, i);
    // First block plus count may reach the number of blocks but not pass it: message 6 has 2 + 1 =
    // 3 of 3.
    EXPECT_LE(U16(h, 8) + U16(h, 10), txt.size() / 256) << "header " << i;
  }
  // The counters are written last, so they may lag behind the index but never run ahead of it.
  EXPECT_LE(U16(info, 2), highestIndexed);
  EXPECT_LE(U16(info, 4), idx.size() / 3);
}

TEST(MessageBase, AStopAfterAnyFileLeavesAReadableBase) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  // The steps in the order the files are written; each adds one file's part.
  const char* const steps[] = {"message-text", "message-header", "message-index", "message-to-index",
                               "message-info"};
  // In the same order as the steps, so one position names both a step and the file it writes.
  const char* const changed[] = {"MSGTXT.BBS", "MSGHDR.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS", "MSGINFO.BBS"};
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    TestBoard board;
    const BaseBytes before = WriteBaseWithMessages(board);
    // The fault ends the process it strikes, so the posting runs in a child, and the environment
    // variable is set there alone.
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("ORV_FAULT_AT", steps[step], 1);
      hudson::MessageBase base;
      // An empty result means that the base opened. The 600 bytes make three blocks.
      if (!base.Open(board.dir())) base.Append(Message(3, 600), milliseconds(0));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the fault did not strike, the child reaches its normal exit and fails here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << steps[step];

    const BaseBytes after = ReadBase(board);
    ExpectReadable(after);
    for (std::size_t f = 0; f < std::size(changed); ++f) {
      // Files up to the step must differ and the later ones must not. After "message-header",
      // MSGTXT.BBS and MSGHDR.BBS have changed and the other three are as before.
      EXPECT_EQ(after.at(changed[f]) != before.at(changed[f]), f <= step) << steps[step] << ": " << changed[f];
    }
  }
}

// Cuts a file of the base to this many bytes.
void CutTo(const TestBoard& board, const char* name, std::size_t size) {
  auto bytes = board.Bytes(name);
  // This can also lengthen a file, with zeros: the first row below takes MSGIDX.BBS from 2 records
  // to 10.
  bytes.resize(size);
  board.WriteBytes(name, bytes);
}

TEST(MessageBase, ADamagedBaseIsRefusedWithTheFilesAndTheirCountsAndNothingIsWritten) {
  const struct {
    const char* what;
    std::function<void(const TestBoard&)> damage;
    // The whole text is compared, counts included. In the last row, header #1, counted from 0,
    // starts at block 2 and has one block, so it needs 2 + 1 = 3 while the file is cut to 2.
    const char* says;
  } cases[] = {
      {"index files and headers disagree",
       [](const TestBoard& b) {
         CutTo(b, "MSGIDX.BBS", 10 * 3);
         CutTo(b, "MSGTOIDX.BBS", 1 * 36);
       },
       "MSGIDX.BBS 10, MSGTOIDX.BBS 1, MSGHDR.BBS 2 records: no message"},
      {"MSGINFO.BBS empty", [](const TestBoard& b) { CutTo(b, "MSGINFO.BBS", 0); },
       "MSGINFO.BBS holds 0 of its 406 bytes: no message"},
      {"MSGINFO.BBS short", [](const TestBoard& b) { CutTo(b, "MSGINFO.BBS", 200); },
       "MSGINFO.BBS holds 200 of its 406 bytes: no message"},
      {"a header's blocks past MSGTXT.BBS", [](const TestBoard& b) { CutTo(b, "MSGTXT.BBS", 2 * 256); },
       "MSGHDR.BBS #1 needs 3 blocks, MSGTXT.BBS holds 2: no message"},
  };
  for (const auto& c : cases) {
    TestBoard board;
    WriteBaseWithMessages(board);
    c.damage(board);
    // Taken after the damage: the refused posting must neither repair the files nor make them
    // worse.
    const BaseBytes before = ReadBase(board);
    const auto result = Post(board, Message(3, 300));
    EXPECT_EQ(result.outcome, hudson::AppendResult::Damaged) << c.what;
    EXPECT_EQ(result.damage, c.says) << c.what;
    EXPECT_EQ(ReadBase(board), before) << c.what;
  }
}

// A posting of message 7 stopped at the step, in a child process.
void PostStoppedAt(const TestBoard& board, const char* step, int signal = SIGKILL) {
  // The fault settings live only in the child, so a later Post in the test itself runs to its end.
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("ORV_FAULT_AT", step, 1);
    ::setenv("ORV_FAULT_SIGNAL", std::to_string(signal).c_str(), 1);
    hudson::MessageBase base;
    if (!base.Open(board.dir())) base.Append(Message(3, 600), milliseconds(0));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child must die of exactly this signal; a normal exit means the step was not reached or the
  // signal was lost.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << step;
}

TEST(MessageBase, APostingStoppedAfterItsHeaderIsCompletedAndTheNextTakesTheNextNumber) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  const struct {
    const char* step;
    // The number of the interrupted message that the next posting finished first, or nothing if
    // there was none to finish.
    std::optional<std::uint16_t> completed;
    std::uint16_t next;
  } cases[] = {
      {"message-text", std::nullopt, 7},  // blocks nothing refers to: message 7 is the next one's
      {"message-header", 7, 8},
      {"message-index", 7, 8},
      {"message-to-index", 7, 8},
      {"message-info", std::nullopt, 8},  // whole
  };
  for (const auto& c : cases) {
    TestBoard board;
    WriteBaseWithMessages(board);
    PostStoppedAt(board, c.step);
    // Goes to board 17 while the stopped message was for board 3, so the board counters tell the
    // two apart.
    const auto result = Post(board, Message(17, 300));
    EXPECT_EQ(result.outcome, hudson::AppendResult::Posted) << c.step;
    EXPECT_EQ(result.completed, c.completed) << c.step;
    EXPECT_EQ(result.number, c.next) << c.step;
    const BaseBytes after = ReadBase(board);
    // Numbers start at 5, so the count is next - 5 + 1: 3 messages when the new one is 7, 4 when
    // it is 8.
    const std::size_t messages = c.next - 4u;
    ExpectReadable(after);
    ASSERT_EQ(after.at("MSGIDX.BBS").size(), messages * 3) << c.step;
    ASSERT_EQ(after.at("MSGTOIDX.BBS").size(), messages * 36) << c.step;
    for (std::size_t n = 0; n < messages; ++n) {
      EXPECT_EQ(U16(Record(after.at("MSGIDX.BBS"), 3, n), 0), 5 + n) << c.step << ": message " << n;
      EXPECT_EQ(U16(Record(after.at("MSGHDR.BBS"), 187, n), 0), 5 + n) << c.step << ": header " << n;
    }
    EXPECT_EQ(Text(Record(after.at("MSGTOIDX.BBS"), 36, messages - 1), 0), "Kari Hansen") << c.step;
    const auto& info = after.at("MSGINFO.BBS");
    EXPECT_EQ(U16(info, 2), c.next) << c.step;
    EXPECT_EQ(U16(info, 4), messages) << c.step;
    // Board 3 had one message. The stopped one adds to it, unless only its text was written, when
    // it leaves no message behind.
    EXPECT_EQ(U16(info, 6 + 2 * 2), c.next == 8 ? 2u : 1u) << c.step << ": board 3";
    EXPECT_EQ(U16(info, 6 + 2 * 16), 2u) << c.step << ": board 17";
  }
}

TEST(MessageBase, TheNewNumberIsAboveTheLastHeadersWhenMsgInfoIsBehind) {
  TestBoard board;
  WriteBaseWithMessages(board);
  auto info = board.Bytes("MSGINFO.BBS");
  info[2] = 3;  // highest 3, below the headers' 5 and 6
  board.WriteBytes("MSGINFO.BBS", info);
  const auto result = Post(board, Message(17, 300));
  EXPECT_EQ(result.outcome, hudson::AppendResult::Posted);
  // The last header has number 6, so the new message is 7. Counting from MSGINFO.BBS alone would
  // give 4, below numbers already in use.
  EXPECT_EQ(result.number, 7);
  EXPECT_EQ(U16(board.Bytes("MSGINFO.BBS"), 2), 7u);
}

TEST(MessageBase, ATerminatingSignalDuringThePostingWaitsUntilTheMessageIsWhole) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  // Unlike SIGKILL, these two can be held back by a process.
  for (const int signal : {SIGTERM, SIGHUP}) {
    TestBoard board;
    WriteBaseWithMessages(board);
    // The signal comes after the index is written, with two files still to go. PostStoppedAt also
    // checks that the child dies of it, so the signal is delayed and not swallowed.
    PostStoppedAt(board, "message-index", signal);
    const BaseBytes after = ReadBase(board);
    ExpectReadable(after);
    // The two old records and the new one: the file after the interrupted step was still written.
    EXPECT_EQ(after.at("MSGTOIDX.BBS").size(), 3 * 36u) << signal;
    EXPECT_EQ(U16(after.at("MSGINFO.BBS"), 2), 7u) << signal;
  }
}

TEST(MessageBase, AMsgInfoThatCannotBeOpenedForTheLockPostsNothing) {
  TestBoard board;
  WriteBaseWithMessages(board);
  hudson::MessageBase base;
  ASSERT_FALSE(base.Open(board.dir()).has_value());
  const auto info = board.Bytes("MSGINFO.BBS");
  // The name no longer leads to a file that can be opened for writing.
  std::filesystem::rename(board.file("MSGINFO.BBS"), board.file("MSGINFO.OLD"));
  // A directory cannot be opened for writing even by root, so the case does not depend on who runs
  // the test.
  std::filesystem::create_directory(board.file("MSGINFO.BBS"));
  // ReadBase would read MSGINFO.BBS as well, which is a directory by now, so the other four are
  // collected here.
  const BaseBytes before = [&] {
    BaseBytes b;
    for (const char* name : kBaseFiles) {
      if (std::string(name) != "MSGINFO.BBS") b[name] = board.Bytes(name);
    }
    return b;
  }();
  const auto result = base.Append(Message(3, 300), milliseconds(0));
  base.Close();
  // Unlockable is kept apart from Locked: no other program holds the file, it just cannot be
  // opened to be locked, and waiting would not help.
  EXPECT_EQ(result.outcome, hudson::AppendResult::Unlockable);
  for (const auto& [name, bytes] : before) EXPECT_EQ(board.Bytes(name), bytes) << name;
  // The file that was there when the base was opened must be untouched too, under its new name.
  EXPECT_EQ(board.Bytes("MSGINFO.OLD"), info);
}

}  // namespace
}  // namespace orv::test
