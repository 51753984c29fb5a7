#pragma once
// The answer of a --help or --version: written and flushed, so that a full
// disk or a closed pipe is a failure the caller's exit code tells.
#include <ostream>
#include <string_view>

namespace orv {

// Writes `text` to `out` and flushes it. Returns 0, or 1 after a line on
// `err` that names `program` and why the write failed.
int WriteAnswer(std::ostream& out, std::string_view text, std::ostream& err, std::string_view program);

}  // namespace orv
