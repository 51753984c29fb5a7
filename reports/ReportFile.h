#pragma once
// Writing a report file: created anew, or an existing one overwritten.
#include <filesystem>
#include <string_view>

namespace orv {

// Visibility of a report file that holds secrets.
enum class ReportReaders { Usual, OwnerOnly };

// False when the file cannot be created (nothing was written then). A
// failing write after that ends the program with the run-time error report.
// An owner-only file gets the permission bits rw------- whether it is new or
// not; otherwise a new file gets the usual bits and an existing one keeps its own.
bool WriteReportFile(const std::filesystem::path& path, std::string_view text, ReportReaders readers);

}  // namespace orv
