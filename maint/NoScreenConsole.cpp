/*
 * Gives the session the real local time, but answers a directory watch with none and a reason.
 */
#include "maint/NoScreenConsole.h"

#include "platform/LocalClock.h"

namespace orv {

ClockReading NoScreenConsole::Now() { return LocalClockNow(); }

WatchStart NoScreenConsole::WatchDirectory(const std::filesystem::path&) {
  return {.watch = nullptr, .failure = "no screen", .networkFileSystem = {}};
}

}  // namespace orv
