#pragma once
// Writing a whole buffer to a file descriptor, across partial writes and
// interrupting signals. Safe to call in a signal handler.
#include <string_view>

namespace orv {

// False when the descriptor stopped taking bytes (the error is in errno).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace orv
