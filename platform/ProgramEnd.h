#pragma once
// Ending the program from wherever it is: the entry point catches a
// ProgramEnd, restores the terminal, writes the message (if any) to stderr
// and exits with the code.
#include <stdexcept>
#include <string>

namespace orv {

class ProgramEnd : public std::runtime_error {
 public:
  ProgramEnd(int code, std::string message) : std::runtime_error(std::move(message)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Classic run-time error numbers of the file operations.
namespace ioerr {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kReadPastEnd = 100;
constexpr int kWriteFailed = 101;
constexpr int kFileNotOpen = 103;
}  // namespace ioerr

// "Runtime error N at PLACE", exit code N.
[[noreturn]] inline void RaiseRuntimeError(int code, const std::string& place) {
  throw ProgramEnd(code, "Runtime error " + std::to_string(code) + " at " + place);
}

}  // namespace orv
