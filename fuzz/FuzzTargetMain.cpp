// One libFuzzer target; the build names it with ORV_FUZZ_TARGET.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const orv::fuzz::FuzzTarget* const target = orv::fuzz::FindFuzzTarget(ORV_FUZZ_TARGET);
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s\n", ORV_FUZZ_TARGET);
    std::abort();
  }
  target->run(orv::fuzz::FuzzBytes(data, size));
  return 0;
}
