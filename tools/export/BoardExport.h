#pragma once
// orv-export's work: the users of a board's USERS.BBS written as CSV or
// JSON lines. USERS.BBS is opened for reading only, with the program's own
// start-up checks; what fails ends the export as it ends the program.
#include <filesystem>
#include <ostream>

#include "tools/export/UserExport.h"

namespace orv {

enum class ExportFormat { Csv, Json };

struct ExportOptions {
  ExportFormat format = ExportFormat::Csv;
  bool withPasswords = false;
  CsvTexts texts = CsvTexts::Guarded;  // --raw: the texts of a CSV as they are
};

// Writes every user of USERS.BBS in the directory to `out`. Throws
// ProgramEnd with the program's error number and stderr text: error 1 when
// USERS.BBS cannot be opened, 26 when it holds more records than the
// program handles, the run-time report when reading or writing fails.
void ExportUsers(const std::filesystem::path& boardDirectory, const ExportOptions& options, std::ostream& out);

}  // namespace orv
