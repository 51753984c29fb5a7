// The board's record files: USERS.BBS (with orv-export's output of it read
// back), LASTREAD.BBS, SYSINFO.BBS and CONFIG.BBS.
#include <sstream>
#include <vector>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "fuzz/ExportReader.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/RecordChecks.h"
#include "tools/export/BoardExport.h"

namespace orv::fuzz {

namespace {

// A field takes part in the checks only when it is listed here by hand, as the getter, the setter
// and, for a text, the longest length it is checked against. A field added to UserRecord needs its
// own entry, or no input exercises it.
void CheckUser(const UserRecord& u) {
  CheckText(u, &UserRecord::Name, &UserRecord::SetName, UserRecord::kNameMax);
  CheckText(u, &UserRecord::City, &UserRecord::SetCity, UserRecord::kCityMax);
  CheckText(u, &UserRecord::Password, &UserRecord::SetPassword, UserRecord::kPasswordMax);
  CheckText(u, &UserRecord::DataPhone, &UserRecord::SetDataPhone, UserRecord::kPhoneMax);
  CheckText(u, &UserRecord::HomePhone, &UserRecord::SetHomePhone, UserRecord::kPhoneMax);
  CheckText(u, &UserRecord::LastTime, &UserRecord::SetLastTime, UserRecord::kTimeMax);
  CheckText(u, &UserRecord::LastDate, &UserRecord::SetLastDate, UserRecord::kDateMax);
  // The braced list deduces a single pair type, so a field can stand in it only if its getter and
  // setter have the same signatures as the others. A field of another type needs a call of its
  // own.
  for (const auto& [get, set] : {
           std::pair{&UserRecord::Credit, &UserRecord::SetCredit},
           std::pair{&UserRecord::Pending, &UserRecord::SetPending},
           std::pair{&UserRecord::TimesPosted, &UserRecord::SetTimesPosted},
           std::pair{&UserRecord::HighMsgRead, &UserRecord::SetHighMsgRead},
           std::pair{&UserRecord::SecLvl, &UserRecord::SetSecLvl},
           std::pair{&UserRecord::Times, &UserRecord::SetTimes},
           std::pair{&UserRecord::Ups, &UserRecord::SetUps},
           std::pair{&UserRecord::Downs, &UserRecord::SetDowns},
           std::pair{&UserRecord::UpK, &UserRecord::SetUpK},
           std::pair{&UserRecord::DownK, &UserRecord::SetDownK},
           std::pair{&UserRecord::ScreenLength, &UserRecord::SetScreenLength},
       }) {
    CheckNumber(u, get, set);
  }
  CheckNumber(u, &UserRecord::TodayK, &UserRecord::SetTodayK);
  CheckNumber(u, &UserRecord::Elapsed, &UserRecord::SetElapsed);
  CheckNumber(u, &UserRecord::Attrib, &UserRecord::SetAttrib);
  // Holds for whatever byte the input put there, so the marks may not drop or merge a bit.
  FuzzCheck(AttribMarksToByte(AttribMarks(u.Attrib())) == u.Attrib(), "the attribute marks read back differently");
  for (int bank = 0; bank < 4; ++bank) {
    // The size is tested first, so FlagTextToByte is only given texts of exactly eight characters,
    // one per bit of the bank's byte.
    const std::string text = FlagText(u.Flag(bank));
    FuzzCheck(text.size() == 8 && FlagTextToByte(text) == u.Flag(bank), "a flag text reads back differently");
  }
}

// Reads whatever USERS.BBS lies in the scratch directory at the time of the call, so the file has
// to be written before.
std::string Exported(ExportFormat format, bool withPasswords) {
  std::ostringstream out;
  ExportUsers(ScratchDirectory(), ExportOptions{format, withPasswords, CsvTexts::Guarded}, out);
  return out.str();
}

// orv-export's CSV and JSON of the file parse back to the fields of each
// record.
void CheckExport(FuzzBytes data, const std::vector<UserRecord>& users) {
  WriteScratchFile("USERS.BBS", data);
  const std::optional<std::vector<std::vector<std::string>>> csv = ParseCsv(Exported(ExportFormat::Csv, true));
  // The header makes one row more than there are users: 3 users must give 4 rows, and an input
  // without a record just the header. FuzzCheck throws when nothing was parsed, which is what
  // allows the plain dereferences of csv below.
  FuzzCheck(csv && csv->size() == users.size() + 1, "the CSV export does not parse to a header and a row per user");
  std::vector<std::string> header;
  // Only the field names are wanted, so a blank record will do. The last argument has to match the
  // export's withPasswords, or the two lists of columns differ.
  for (const UserField& field : UserFields(0, UserRecord(), true)) header.push_back(field.name);
  FuzzCheck((*csv)[0] == header, "the CSV header reads back differently");
  // Passwords are left out here and included in the CSV above, so one input runs both settings.
  // JSON lines have no header, hence no extra line in the count.
  const auto json = ParseJsonLines(Exported(ExportFormat::Json, false));
  FuzzCheck(json && json->size() == users.size(), "the JSON export does not parse to a line per user");
  for (std::size_t i = 0; i < users.size(); ++i) {
    const int record = static_cast<int>(i);
    FuzzCheck((*csv)[i + 1] == CsvValues(UserFields(record, users[i], true)), "a CSV row reads back differently");
    FuzzCheck((*json)[i] == UserFields(record, users[i], false), "a JSON line reads back differently");
  }
}

}  // namespace

void FuzzUsersBbs(FuzzBytes data) {
  std::vector<UserRecord> users;
  ForEachRecord<UserRecord>(data, [&](int, const UserRecord& user) {
    CheckUser(user);
    // Kept in the order the records are visited, since CheckExport takes the index in this vector
    // as the record number.
    users.push_back(user);
  });
  CheckExport(data, users);
}

void FuzzLastReadBbs(FuzzBytes data) {
  ForEachRecord<LastReadRecord>(data, [](int, const LastReadRecord& record) {
    LastReadRecord copy = record;
    // Boards count from 1 up to and including kBoards. Each entry is written over itself in a full
    // copy, so comparing all the bytes also shows a write that lands outside its entry.
    for (int board = 1; board <= LastReadRecord::kBoards; ++board) copy.SetEntry(board, record.Entry(board));
    FuzzCheck(copy.bytes() == record.bytes(), "a last-read entry stored back changed the record");
  });
}

// Only record 0 of SYSINFO.BBS and CONFIG.BBS is read; CONFIG.BBS as the
// program reads it, a short one ending the program.
void FuzzSysInfoBbs(FuzzBytes data) {
  // The minimum is needed because first() may not be asked for more bytes than the span holds.
  ForEachRecord<SysInfoRecord>(data.first(std::min(data.size(), SysInfoRecord::kSize)), [](int, const SysInfoRecord& r) {
    CheckNumber(r, &SysInfoRecord::CallCount, &SysInfoRecord::SetCallCount);
    CheckText(r, &SysInfoRecord::LastCaller, &SysInfoRecord::SetLastCaller, SysInfoRecord::kLastCallerMax);
  });
}

void FuzzConfigBbs(FuzzBytes data) {
  const std::optional<BbsConfig> config = ReadRecordZero<BbsConfig>("CONFIG.BBS", data);
  // Leaving here also keeps the check below from indexing into data when the input gave no record.
  if (!config) return;
  CheckText(*config, &BbsConfig::SysopName, &BbsConfig::SetSysopName, BbsConfig::kSysopNameMax);
  // Compared with the raw input byte, so a getter reading at a wrong offset shows up even if its
  // setter shares the mistake. A value such as 2 counts as on.
  FuzzCheck(config->ExtendedLastRead() == (data[BbsConfig::kExtendedLastReadAt] != 0),
            "the extended last-read option is not byte 805");
  for (const bool on : {false, true}) {
    BbsConfig copy = *config;
    copy.SetExtendedLastRead(on);
    FuzzCheck(copy.ExtendedLastRead() == on, "the extended last-read option stored back reads differently");
    // The option's own byte is put back first, so that the comparison covers just the others.
    // Without this, switching the option to its other state would always look like a difference.
    copy.bytes()[BbsConfig::kExtendedLastReadAt] = config->bytes()[BbsConfig::kExtendedLastReadAt];
    FuzzCheck(copy.bytes() == config->bytes(), "storing the extended last-read option changed another byte");
  }
}

}  // namespace orv::fuzz
