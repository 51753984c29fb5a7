#include "platform/FaultPoint.h"

#ifdef ORV_FAULT_INJECTION
#include <csignal>
#include <cstdlib>

namespace orv {

void FaultPoint(std::string_view step) {
  const char* at = std::getenv("ORV_FAULT_AT");
  if (at == nullptr || step != at) return;
  const char* signal = std::getenv("ORV_FAULT_SIGNAL");
  std::raise(signal != nullptr ? std::atoi(signal) : SIGKILL);
}

}  // namespace orv
#endif
