/*
 * Flushes before testing the stream, so an error that buffering held back still counts.
 */
#include "platform/AnswerOutput.h"

#include <cerrno>
#include <cstring>

namespace orv {

int WriteAnswer(std::ostream& out, std::string_view text, std::ostream& err, std::string_view program) {
  // Cleared so that an older error is not reported as this one's reason.
  errno = 0;
  out << text;
  out.flush();
  if (out) return 0;
  const int error = errno;
  err << program << ": cannot write to the standard output" << (error != 0 ? ": " : "")
      << (error != 0 ? std::strerror(error) : "") << '\n';
  return 1;
}

}  // namespace orv
