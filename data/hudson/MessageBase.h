#pragma once
// Appending one message to the board's Hudson message base. The base may be
// shared with a running board, so the files are written in an order that
// leaves a base the board can read at every instant: the text blocks first,
// then the header, then the two indexes, and the counters of MSGINFO.BBS
// last. A stop in between leaves at worst records that nothing refers to
// yet; no index entry or header ever points past the files. MSGINFO.BBS
// holds a write lock (fcntl) while the message is appended, and the stop
// signals wait until it is.
//
// Before it writes, a posting looks at the base as it is: a posting stopped
// after its header (the header's number one above the highest MSGINFO.BBS
// counts, the indexes one or two records short of MSGHDR.BBS) is completed
// from its header; any other disagreement of the record counts, a
// MSGINFO.BBS without its whole record or a header whose text blocks lie
// past the end of MSGTXT.BBS refuses the posting, and nothing is written.
// The new number is one above the highest of MSGINFO.BBS and of the last
// header, so that no number is given twice.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/RecordFile.h"
#include "data/hudson/HudsonBase.h"

namespace orv::hudson {

// The five files, in the order they are opened.
enum class BaseFile { Index, Info, Header, ToIndex, Text };
// Their names, in the same order.
inline constexpr std::array<const char*, 5> kBaseFileNames = {"MSGIDX.BBS", "MSGINFO.BBS", "MSGHDR.BBS", "MSGTOIDX.BBS",
                                                              "MSGTXT.BBS"};
inline const char* BaseFileName(BaseFile file) { return kBaseFileNames[static_cast<std::size_t>(file)]; }

struct NewMessage {
  int board = 1;  // 1 .. 200
  std::string time;
  std::string date;
  std::string to;
  std::string from;
  std::string subject;
  std::vector<std::uint8_t> text;
};

struct AppendResult {
  enum Outcome { Posted, Locked, Unlockable, Damaged, Full } outcome = Posted;
  std::uint16_t number = 0;  // the new message's number when posted
  // Damaged: what is wrong, naming the files and their counts.
  std::string damage{};
  // The number of a stopped posting's message completed first.
  std::optional<std::uint16_t> completed{};
};

// A counter of MSGINFO.BBS that disagrees with MSGIDX.BBS.
struct CounterDisagreement {
  std::string counter;  // "total", "board 7", "highest number", "lowest number"
  std::string detail;   // both figures
};

class MessageBase {
 public:
  // Opens the files in the directory, found whatever the case of their
  // names; returns the first that cannot be opened (the others stay closed).
  std::optional<BaseFile> Open(const std::filesystem::path& directory, FileAccess access = FileAccess::ReadWrite);
  // Appends the message, waiting up to lockWait for another program's lock
  // on MSGINFO.BBS. Nothing is written when the lock stays taken or cannot
  // be taken, when the base is damaged, or when the message would not fit
  // the base's 16-bit numbers.
  AppendResult Append(const NewMessage& message, std::chrono::milliseconds lockWait);
  void Close();

  // The damages that refuse a posting, each naming the files and counts:
  // MSGINFO.BBS without its whole record; a header whose text blocks lie
  // past the end of MSGTXT.BBS (the first such); record counts of the
  // indexes and the headers that differ.
  std::optional<std::string> InfoNotWhole() const;
  std::optional<std::string> BlocksPastText();
  std::optional<std::string> CountsDisagree() const;
  // The counters of a whole MSGINFO.BBS that disagree with the messages
  // MSGIDX.BBS lists (an entry numbered 65535, a deleted message, not
  // counted): the total and a board's count when they differ, the highest
  // number when it lies below a listed one, the lowest when above one.
  std::vector<CounterDisagreement> InfoDisagreesWithIndex();

 private:
  std::optional<std::string> DamageBeforeCompletion();
  std::optional<std::uint16_t> CompleteStoppedPosting(MessageInfo& info);
  std::uint16_t LastHeaderNumber();

  RecordFile index_, info_, header_, toIndex_, text_;
};

}  // namespace orv::hudson
