#pragma once
// Named steps of the writes that must survive a crash or another program's
// writes. A build with ORV_FAULT_INJECTION stops the process at the step that
// the environment variable ORV_FAULT_AT names, so that tests can show what a
// crash at that instant leaves on disk: with SIGKILL, or with the signal whose
// number ORV_FAULT_SIGNAL holds (a stop the program may see, such as SIGTERM).
// It holds the process at each step that ORV_PAUSE_AT lists (names separated
// by commas), so that a test can change the board right then: the process
// writes the step's name and a newline to the descriptor ORV_PAUSE_FD (one end
// of a socket pair) and waits until a byte comes back, the other end closes,
// or a signal is caught (a lease broken by the test's own write must be
// answered). Other builds compile the steps away.
#include <string_view>

namespace orv {

#ifdef ORV_FAULT_INJECTION
void FaultPoint(std::string_view step);
// ORV_FAULT_SWITCH, a list of names separated by commas, holds the name:
// the test build takes a way that it cannot otherwise be made to take.
bool FaultSwitch(std::string_view name);
#else
inline void FaultPoint(std::string_view) {}
inline bool FaultSwitch(std::string_view) { return false; }
#endif

}  // namespace orv
