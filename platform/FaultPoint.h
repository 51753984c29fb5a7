#pragma once
// Named steps of the writes that must survive a crash. A build with
// ORV_FAULT_INJECTION stops the process at the step that the environment
// variable ORV_FAULT_AT names, so that tests can show what a crash at that
// instant leaves on disk: with SIGKILL, or with the signal whose number
// ORV_FAULT_SIGNAL holds (a stop the program may see, such as SIGTERM).
// Other builds compile the steps away.
#include <string_view>

namespace orv {

#ifdef ORV_FAULT_INJECTION
void FaultPoint(std::string_view step);
#else
inline void FaultPoint(std::string_view) {}
#endif

}  // namespace orv
