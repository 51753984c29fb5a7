/*
 * Reads the board's files one after another and gathers what is wrong with them as a list of
 * problems, which the two formatters at the end turn into text lines or a JSON array. CheckBoard
 * sets the order, and its helpers append to the one vector it hands them, so the list follows that
 * order. Damage becomes an entry and the check goes on, while a needed file that cannot be opened
 * throws ProgramEnd, and what was gathered until then is lost. CONFIG.BBS has to be read before
 * the user files, because it says whether LASTREAD.BBS takes part.
 */
#include "maint/BoardCheck.h"

#include "data/CompanionRecords.h"
#include "data/ErrorCatalogue.h"
#include "data/ProgramConfig.h"
#include "data/RecordFile.h"
#include "data/UserRecord.h"
#include "data/hudson/MessageBase.h"
#include "platform/DosName.h"
#include "platform/ProgramEnd.h"
#include "replacement/InterruptedReplacement.h"
#include "replacement/PairFiles.h"
#include "replacement/PairPlace.h"
#include "replacement/TemporaryLeftovers.h"

namespace orv {

namespace {

using Problems = std::vector<BoardProblem>;

std::string Count(long long n) { return std::to_string(n); }

std::string FileName(const std::filesystem::path& board, const char* dosName) {
  return FindDosName(board, dosName).filename().string();
}

// The file opened for reading, or the program's end with the error orv
// gives for it.
RecordFile OpenOrEnd(const std::filesystem::path& path, std::size_t recordSize, ErrorNumber number) {
  RecordFile file;
  if (!file.Open(path, recordSize, FileAccess::ReadOnly)) {
    throw ProgramEnd(static_cast<int>(number), FatalErrorMessage(number, file.OpenFailure()));
  }
  return file;
}

// A size that is no multiple of the record size means the last record is cut short. With records
// of 100 bytes, a file of 250 leaves a rest of 50 and is reported as 50 bytes after 2 records of
// 100.
void CheckPartRecord(const RecordFile& file, std::size_t recordSize, Problems& problems) {
  const auto rest = static_cast<long long>(file.Size() % recordSize);
  if (rest == 0) return;
  problems.push_back({file.path().filename().string(), "part record at the end",
                      Count(rest) + " bytes after " + Count(file.Count()) + " records of " + Count(recordSize)});
}

// Asks only for one whole record; a file of exactly that size passes, and bytes beyond it are not
// reported.
void CheckShort(const RecordFile& file, std::size_t recordSize, Problems& problems) {
  if (file.Size() >= recordSize) return;
  problems.push_back({file.path().filename().string(), "shorter than its record",
                      Count(file.Size()) + " of " + Count(recordSize) + " bytes"});
}

void CheckUserFiles(const std::filesystem::path& board, bool extendedLastRead, Problems& problems) {
  const RecordFile users = OpenOrEnd(FindDosName(board, "USERS.BBS"), UserRecord::kSize, ErrorNumber::UsersNotFound);
  // orv reads record 0 at start-up: a file without it cannot be opened.
  if (users.Count() == 0) CheckShort(users, UserRecord::kSize, problems);
  else CheckPartRecord(users, UserRecord::kSize, problems);
  if (users.Count() > kMaxRecords) {
    problems.push_back({users.path().filename().string(), "more users than 32768",
                        Count(users.Count()) + " records"});
  }
  // Without the extended last-read option this function does not open LASTREAD.BBS, so a missing
  // one cannot end the check then.
  if (!extendedLastRead) return;
  const RecordFile lastRead =
      OpenOrEnd(FindDosName(board, "LASTREAD.BBS"), LastReadRecord::kSize, ErrorNumber::LastReadNotFound);
  CheckPartRecord(lastRead, LastReadRecord::kSize, problems);
  // This runs also when a part record was just reported, so one damaged LASTREAD.BBS can give two
  // entries.
  if (lastRead.Count() != users.Count()) {
    problems.push_back({users.path().filename().string() + ", " + lastRead.path().filename().string(),
                        "record counts differ",
                        users.path().filename().string() + " " + Count(users.Count()) + ", " +
                            lastRead.path().filename().string() + " " + Count(lastRead.Count()) + " records"});
  }
}

// What start-up would do with what a stopped replacement left.
void CheckReplacementLeftovers(const std::filesystem::path& board, Problems& problems) {
  const SettlingPlan plan = PlanInterruptedReplacement(PairDirectory(board));
  // The judgement is read only when a marker was found; the lists further down are gone through
  // with or without one.
  if (plan.marked) {
    const MarkedJudgement& judgement = plan.judgement;
    const std::string marker = FileName(board, kReplacementMarker);
    switch (judgement.verdict) {
      case MarkedVerdict::Complete:
        problems.push_back({marker, "replacement marker left by a stop", "start-up completes the replacement it names"});
        break;
      case MarkedVerdict::Void:
        problems.push_back({marker, "replacement marker left by a stop",
                            "start-up does not complete it: " + judgement.changed +
                                " changed after it; the pass's new files go"});
        break;
      case MarkedVerdict::OutOfStep:
        problems.push_back({marker, "replacement marker left by a stop",
                            "the pair is out of step: start-up ends with error 25 and keeps every file"});
        // After the entry for the marker comes one for each holding. A holding reads as a file
        // name, a colon, a blank and a text, and is split at the first such pair: "USERS.BBS: 12
        // records" would give the file USERS.BBS and the detail "12 records".
        for (const std::string& holding : judgement.holdings) {
          const std::size_t colon = holding.find(": ");
          problems.push_back({holding.substr(0, colon), "left out of step by a stopped pass", holding.substr(colon + 2)});
        }
        break;
    }
  }
  for (const std::string& name : plan.completed) {
    problems.push_back({name, "new file of a replacement cut off", "start-up puts it in place"});
  }
  for (const std::string& name : plan.removed) {
    problems.push_back({name, "left by a stopped pack or sort", "start-up removes it"});
  }
  for (const std::string& name : plan.leftAlone) {
    problems.push_back({name, "new file beside a missing LASTREAD.BBS", "start-up leaves it for the sysop"});
  }
  // These are looked for in the board directory itself, apart from the plan, which is made for the
  // pair's directory.
  for (const std::string& name : FindTemporaryLeftovers(board)) {
    problems.push_back({name, "temporary file left by a stop", "start-up removes it"});
  }
}

void CheckMessageBase(const std::filesystem::path& board, Problems& problems) {
  bool any = false;
  std::error_code ec;
  // One file found is enough to expect the whole set. The error_code keeps exists from throwing,
  // so a name that cannot be looked up counts as absent.
  for (const char* name : hudson::kBaseFileNames) any = any || std::filesystem::exists(FindDosName(board, name), ec);
  if (!any) return;  // a board without a message base
  hudson::MessageBase base;
  // Open gives back the file it failed on, and nothing when all went well. The comparisons below
  // need the open base, so a failure here stays the only entry for the message base.
  if (const auto missing = base.Open(board, FileAccess::ReadOnly)) {
    problems.push_back({FileName(board, hudson::BaseFileName(*missing)), "message base file cannot be opened",
                        "the other files of the message base are there"});
    return;
  }
  // The counters are compared with the index only when MSGINFO.BBS is whole; numbers from a
  // damaged file would add disagreements that merely follow from that damage.
  if (auto damage = base.InfoNotWhole()) {
    problems.push_back({FileName(board, "MSGINFO.BBS"), "not whole", *damage});
  } else {
    for (const hudson::CounterDisagreement& d : base.InfoDisagreesWithIndex()) {
      problems.push_back({FileName(board, "MSGINFO.BBS") + ", " + FileName(board, "MSGIDX.BBS"),
                          d.counter + " disagrees with MSGIDX.BBS", d.detail});
    }
  }
  // This check and the next one run whatever came of MSGINFO.BBS, so one message base can give
  // several entries.
  if (auto damage = base.CountsDisagree()) {
    problems.push_back({FileName(board, "MSGIDX.BBS") + ", " + FileName(board, "MSGTOIDX.BBS") + ", " +
                            FileName(board, "MSGHDR.BBS"),
                        "record counts differ", *damage});
  }
  if (auto damage = base.BlocksPastText()) {
    problems.push_back({FileName(board, "MSGHDR.BBS") + ", " + FileName(board, "MSGTXT.BBS"),
                        "header text blocks outside MSGTXT.BBS", *damage});
  }
  base.Close();
}

// The byte at `at` holds the length of the text, and it can say more than the field has room for.
// A length equal to max still fits: with a max of 30, 30 passes and 31 is reported. Only the
// length is judged, not the characters.
void CheckText(const std::string& file, const ProgramConfig& config, std::size_t at, std::size_t max,
               const std::string& field, Problems& problems) {
  const std::uint8_t length = config.bytes()[at];
  if (length <= max) return;
  problems.push_back({file, "text longer than its field",
                      field + ": length " + Count(length) + ", the field holds " + Count(max)});
}

// ORV.CFG is looked for in the program's places rather than straight on the board, so its entries
// carry the path as found instead of the bare file name. When it is not found, the message says
// where it was searched for.
void CheckProgramConfig(const ProgramFilePlaces& places, Problems& problems) {
  const auto found = places.Find("ORV.CFG");
  if (!found) {
    throw ProgramEnd(static_cast<int>(ErrorNumber::ProgramConfigNotFound),
                     FatalErrorMessage(ErrorNumber::ProgramConfigNotFound, places.SearchedText("ORV.CFG")));
  }
  RecordFile file = OpenOrEnd(*found, ProgramConfig::kSize, ErrorNumber::ProgramConfigNotFound);
  ProgramConfig config;
  file.ReadRecordsAt(0, config.bytes());
  const std::string name = found->string();
  CheckText(name, config, ProgramConfig::kQuestionnaireAt, ProgramConfig::kQuestionnaireMax, "questionnaire file",
            problems);
  // Four banks of eight flags make 32 descriptions. The bank counts from 0 and the bit from 1, so
  // bank 2 with bit 5 is named "flag C5".
  for (int bank = 0; bank < 4; ++bank) {
    for (int bit = 1; bit <= 8; ++bit) {
      CheckText(name, config, ProgramConfig::FlagDescriptionAt(bank, bit), ProgramConfig::kFlagDescriptionMax,
                std::string("flag ") + static_cast<char>('A' + bank) + std::to_string(bit), problems);
    }
  }
}

// JSON string contents: code page bytes above 7Fh pass as they are (names
// of files are the board's own bytes), control characters are escaped.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // A plain char may be signed, and a byte such as 82h would then be negative and pass for a
    // control character below 20h; the unsigned copy prevents that.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      // The first two hex digits are fixed at 00, as the byte is below 20h. For 0Ah the high half
      // is 0 and the low half 10, which gives 000a after the backslash and u.
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace

std::vector<BoardProblem> CheckBoard(const std::filesystem::path& board, const ProgramFilePlaces& places) {
  Problems problems;
  CheckReplacementLeftovers(board, problems);
  RecordFile config = OpenOrEnd(FindDosName(board, "CONFIG.BBS"), BbsConfig::kSize, ErrorNumber::BoardConfigNotFound);
  CheckShort(config, BbsConfig::kSize, problems);
  BbsConfig bbsConfig;
  config.ReadRecordsAt(0, bbsConfig.bytes());
  CheckUserFiles(board, bbsConfig.ExtendedLastRead(), problems);
  const RecordFile sysInfo = OpenOrEnd(FindDosName(board, "SYSINFO.BBS"), SysInfoRecord::kSize, ErrorNumber::SysInfoNotFound);
  CheckShort(sysInfo, SysInfoRecord::kSize, problems);
  CheckMessageBase(board, problems);
  CheckProgramConfig(places, problems);
  return problems;
}

std::string ProblemLines(const std::vector<BoardProblem>& problems) {
  std::string text;
  for (const BoardProblem& p : problems) text += p.file + ": " + p.problem + " (" + p.detail + ")\n";
  return text;
}

std::string ProblemsJson(const std::vector<BoardProblem>& problems) {
  std::string text = "[";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const BoardProblem& p = problems[i];
    // The separator goes before an object, as a bare line break for the first and with a comma for
    // the later ones, so no comma trails the last. An empty list closes at once as [] on one line.
    text += std::string(i == 0 ? "\n" : ",\n") + "  {\"file\": " + JsonString(p.file) +
            ", \"problem\": " + JsonString(p.problem) + ", \"detail\": " + JsonString(p.detail) + "}";
  }
  return text + (problems.empty() ? "]\n" : "\n]\n");
}

}  // namespace orv
