// The board's files the reports read: the questionnaire answers file (as
// the questionnaire window and the profile dump look users up in it) and
// the Hudson message base as posting a message reads and grows it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/AnswersFile.h"
#include "data/hudson/HudsonBase.h"
#include "data/hudson/MessageBase.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTargets.h"
#include "reports/ProfileDumpText.h"
#include "reports/QuestionnaireLines.h"

namespace orv::fuzz {

namespace {

// Looking the user up finds the user's entry, and the window's lines fit it.
void CheckEntryOf(const std::vector<std::string>& lines, const std::string& name, std::string_view mark) {
  const std::optional<AnswersEntry> entry = FindAnswers(lines, name, mark);
  if (!entry) return;
  FuzzCheck(HeaderName(entry->header) == name, "an entry found for a user names another one");
  const std::vector<std::string> shown = QuestionnaireLines(*entry);
  FuzzCheck(shown.size() <= static_cast<std::size_t>(kQuestionnaireLinesMax), "the questionnaire window overflows");
  for (const std::string& line : shown) {
    FuzzCheck(line.size() <= kQuestionnaireLineWidth, "a questionnaire line is wider than the window");
  }
  UserRecord user;
  user.SetName(name);
  FuzzCheck(ProfileDumpText(user, 0, 0, entry).ends_with('\x1A'), "the profile dump has no end-of-file mark");
}

// Only so many header lines are looked up again: the checks stay linear.
constexpr int kMostHeadersLookedUp = 16;

struct BaseFiles {
  std::uintmax_t index, header, toIndex, text;
  std::vector<std::uint8_t> info;
  bool operator==(const BaseFiles&) const = default;
};

std::filesystem::path BaseFile(const char* name) { return ScratchDirectory() / name; }

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file, std::uintmax_t from, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  return in ? bytes : std::vector<std::uint8_t>{};
}

BaseFiles Snapshot() {
  const std::uintmax_t info = std::filesystem::file_size(BaseFile("MSGINFO.BBS"));
  return {std::filesystem::file_size(BaseFile("MSGIDX.BBS")), std::filesystem::file_size(BaseFile("MSGHDR.BBS")),
          std::filesystem::file_size(BaseFile("MSGTOIDX.BBS")), std::filesystem::file_size(BaseFile("MSGTXT.BBS")),
          FileBytes(BaseFile("MSGINFO.BBS"), 0, static_cast<std::size_t>(info))};
}

// Empty files of the lengths (all zeros, without taking room on the disk).
void MakeBase(const BaseFiles& files) {
  const std::pair<const char*, std::uintmax_t> sizes[] = {
      {"MSGIDX.BBS", files.index}, {"MSGHDR.BBS", files.header}, {"MSGTOIDX.BBS", files.toIndex},
      {"MSGTXT.BBS", files.text}};
  for (const auto& [name, size] : sizes) {
    WriteScratchFile(name, {});
    std::filesystem::resize_file(BaseFile(name), size);
  }
  WriteScratchFile("MSGINFO.BBS", files.info);
}

template <typename Record>
void CheckAppended(const char* file, std::uintmax_t oldSize, const Record& record, const char* what) {
  const std::uintmax_t at = oldSize / record.size() * record.size();
  FuzzCheck(FileBytes(BaseFile(file), at, record.size()) == std::vector<std::uint8_t>(record.begin(), record.end()),
            what);
}

}  // namespace

// The input's first line is the name to look up, the rest the file.
void FuzzAnswersFile(FuzzBytes data) {
  FuzzInput in(data);
  const std::string name = in.Until('\n').substr(0, UserRecord::kNameMax);
  WriteScratchFile("QUESTION.ANS", in.Rest());
  const std::optional<std::vector<std::string>> lines = ReadAnswerLines(ScratchDirectory() / "QUESTION.ANS");
  FuzzCheck(lines.has_value(), "an answers file that is there cannot be read");
  for (const std::string_view mark : {kWindowHeaderMark, kDumpHeaderMark}) {
    CheckEntryOf(*lines, name, mark);
    int lookedUp = 0;
    for (const std::string& line : *lines) {
      FuzzCheck(line.size() <= 255 && line.find('\n') == std::string::npos, "an answers line is not one line");
      if (line.find(mark) == std::string::npos || HeaderName(line).empty()) continue;
      FuzzCheck(FindAnswers(*lines, HeaderName(line), mark).has_value(), "a user named in a header is not found");
      if (++lookedUp == kMostHeadersLookedUp) break;
    }
  }
}

// Writes the records at record n of the file (cutting what follows).
template <typename Record>
void PutRecordAt(const char* file, std::uintmax_t n, const Record& record) {
  std::filesystem::resize_file(BaseFile(file), n * record.size());
  std::ofstream(BaseFile(file), std::ios::binary | std::ios::app)
      .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

// A posting of message `number` to the board stopped after its header
// (shape 1), its index entry (2) or its to-index entry (3), behind the n
// messages the base holds.
void MakeStoppedPosting(std::uintmax_t n, std::uint16_t number, int board, int shape) {
  const auto b = static_cast<std::uint8_t>(board);
  PutRecordAt("MSGHDR.BBS", n,
              hudson::EncodeHeader({number, 0, 0, b, "12:00", "12-20-26", "Stopped", "The Sysop", "Earlier"}));
  if (shape >= 2) PutRecordAt("MSGIDX.BBS", n, hudson::EncodeIndex(number, b));
  if (shape >= 3) PutRecordAt("MSGTOIDX.BBS", n, hudson::EncodeToIndex("Stopped"));
}

// The input: the board (a byte), the lengths of MSGTXT.BBS (three bytes)
// and of MSGIDX.BBS, MSGHDR.BBS, MSGTOIDX.BBS and MSGINFO.BBS (two bytes
// each; bits 10 and 11 of MSGINFO.BBS's ask for a posting of message
// highest + 1 stopped behind the others, see MakeStoppedPosting), MSGINFO.BBS's
// bytes, the name the message goes to (a line), and the message text.
void FuzzMessageBase(FuzzBytes data) {
  FuzzInput in(data);
  const int board = in.Byte() % hudson::kLastBoard + hudson::kFirstBoard;
  BaseFiles before{};
  before.text = in.Word();
  before.text |= static_cast<std::uintmax_t>(in.Byte()) << 16;
  before.index = in.Word(), before.header = in.Word(), before.toIndex = in.Word();
  const std::uint16_t infoWord = in.Word();
  const FuzzBytes info = in.Bytes(infoWord % 1024);
  before.info.assign(info.begin(), info.end());
  const std::string to = in.Until('\n');
  const FuzzBytes text = in.Rest();
  const hudson::NewMessage message{board, "12:34", "12-21-26", to, "The Sysop", "Profile", {text.begin(), text.end()}};
  MakeBase(before);

  hudson::MessageInfo old;
  const bool infoWhole = before.info.size() >= hudson::kInfoSize;
  if (infoWhole) std::copy_n(before.info.begin(), hudson::kInfoSize, old.bytes().begin());
  const std::uintmax_t messages = before.header / hudson::kHeaderSize;
  const bool countsAgree = before.index / hudson::kIndexSize == messages &&
                           before.toIndex / hudson::kToIndexSize == messages;
  const int shape = infoWord >> 10 & 3;
  std::optional<std::uint16_t> stopped;
  if (shape != 0 && infoWhole && countsAgree && old.RoomFor(board) && messages < 0xFFFF) {
    stopped = static_cast<std::uint16_t>(old.Highest() + 1);
    MakeStoppedPosting(messages, *stopped, board, shape);
    before = Snapshot();
  }

  hudson::MessageBase base;
  FuzzCheck(!base.Open(ScratchDirectory()), "a message base that is there cannot be opened");
  const hudson::AppendResult result = base.Append(message, std::chrono::milliseconds(0));
  base.Close();
  FuzzCheck(result.outcome != hudson::AppendResult::Locked && result.outcome != hudson::AppendResult::Unlockable,
            "the base is locked with nobody holding the lock");
  // The other files are made of zeros: no other header is a stopped
  // posting's, and every header's blocks lie in MSGTXT.BBS.
  FuzzCheck(result.completed == stopped, "a stopped posting was not completed, or one completed that never was");
  FuzzCheck((result.outcome == hudson::AppendResult::Damaged) == (!stopped && (!infoWhole || !countsAgree)),
            "a base whose counts disagree was posted to, or one whose counts agree was refused");
  const BaseFiles after = Snapshot();
  const std::uintmax_t indexed = stopped ? messages + 1 : before.index / hudson::kIndexSize;
  if (stopped) {
    CheckAppended("MSGIDX.BBS", messages * hudson::kIndexSize, hudson::EncodeIndex(*stopped, static_cast<std::uint8_t>(board)),
                  "the stopped posting's index entry is not in place");
    CheckAppended("MSGTOIDX.BBS", messages * hudson::kToIndexSize, hudson::EncodeToIndex("Stopped"),
                  "the stopped posting's to-index entry is not in place");
  }
  if (result.outcome != hudson::AppendResult::Posted) {
    if (!stopped) FuzzCheck(after == before, "a message that was not posted changed the base");
    if (stopped) {
      FuzzCheck(after.index == indexed * hudson::kIndexSize && after.toIndex == indexed * hudson::kToIndexSize &&
                    after.header == before.header && after.text == before.text,
                "completing a stopped posting wrote more than its entries");
    }
    return;
  }
  const int counted = stopped ? 2 : 1;
  hudson::MessageInfo now;
  std::copy_n(after.info.begin(), hudson::kInfoSize, now.bytes().begin());
  FuzzCheck(result.number == now.Highest() && now.Highest() == old.Highest() + counted &&
                now.Total() == old.Total() + counted && now.OnBoard(board) == old.OnBoard(board) + counted,
            "the counters of MSGINFO.BBS did not count the message");
  FuzzCheck(std::equal(after.info.begin() + hudson::kInfoSize, after.info.end(), before.info.begin() + hudson::kInfoSize,
                       before.info.end()),
            "bytes behind the MSGINFO.BBS record changed");
  const std::vector<hudson::TextBlock> blocks = hudson::EncodeTextBlocks(message.text);
  const auto firstBlock = static_cast<std::uint16_t>(before.text / hudson::kTextBlockSize);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    CheckAppended("MSGTXT.BBS", (firstBlock + i) * hudson::kTextBlockSize, blocks[i], "a text block is not in place");
  }
  CheckAppended("MSGHDR.BBS", before.header,
                hudson::EncodeHeader({result.number, firstBlock, static_cast<std::uint16_t>(blocks.size()),
                                      static_cast<std::uint8_t>(board), message.time, message.date, message.to,
                                      message.from, message.subject}),
                "the message header is not in place");
  CheckAppended("MSGIDX.BBS", indexed * hudson::kIndexSize,
                hudson::EncodeIndex(result.number, static_cast<std::uint8_t>(board)), "the index entry is not in place");
  CheckAppended("MSGTOIDX.BBS", indexed * hudson::kToIndexSize, hudson::EncodeToIndex(message.to),
                "the to-index entry is not in place");
}

}  // namespace orv::fuzz
