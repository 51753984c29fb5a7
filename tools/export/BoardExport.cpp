/*
 * Opens USERS.BBS for reading, checks its record count, then writes the users to the stream in
 * file order, one record at a time. Both checks come before the first byte of output, so a refused
 * file leaves the stream untouched.
 */
#include "tools/export/BoardExport.h"

#include "data/ErrorCatalogue.h"
#include "data/RecordBlockReader.h"
#include "data/RecordFile.h"
#include "platform/DosName.h"
#include "platform/ProgramEnd.h"
#include "tools/export/UserExport.h"

namespace orv {

namespace {

// The error number doubles as the code ProgramEnd carries, which main returns as the exit status.
[[noreturn]] void Fatal(ErrorNumber number, const std::string& reason = "") {
  throw ProgramEnd(static_cast<int>(number), FatalErrorMessage(number, reason));
}

void Emit(std::ostream& out, const std::string& text) {
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) {
    RaiseRuntimeError(ioerr::kWriteFailed, "output write");
  }
}

}  // namespace

void ExportUsers(const std::filesystem::path& boardDirectory, const ExportOptions& options, std::ostream& out) {
  RecordFile users;
  if (!users.Open(FindDosName(boardDirectory, "USERS.BBS"), UserRecord::kSize, FileAccess::ReadOnly)) {
    Fatal(ErrorNumber::UsersNotFound, users.OpenFailure());
  }
  const int count = users.Count();
  if (count > kMaxRecords) Fatal(ErrorNumber::TooManyRecords);
  if (options.format == ExportFormat::Csv) {
    // Only the field names are used, so an empty record will do; withPasswords must be the same as
    // for the rows, or the columns would not line up.
    Emit(out, CsvHeader(UserFields(0, UserRecord(), options.withPasswords)));
  }
  RecordBlockReader records(users, {.records = count});
  UserRecord user;
  for (int record = 0; record < count; ++record) {
    user.Assign(records.NextOrRuntimeError().bytes);
    const std::vector<UserField> fields = UserFields(record, user, options.withPasswords);
    Emit(out, options.format == ExportFormat::Csv ? CsvRow(fields, options.texts) : JsonLine(fields));
  }
  // Buffered text may fail only when it is pushed out, so success is not known before this flush.
  if (!out.flush()) RaiseRuntimeError(ioerr::kWriteFailed, "output write");
}

}  // namespace orv
