#pragma once
// The fuzz targets: each feeds any bytes to one reader of outside bytes and
// checks what the reader made of them. A finding is a crash, a hang, a leak,
// a sanitizer report or a FuzzFinding thrown by a check. libFuzzer runs each
// target through FuzzTargetMain.cpp; the tests replay the inputs kept in
// tests/fuzz-regressions/<name>/ and the seeds in fuzz/corpus/<name>/
// through the same functions.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace orv::fuzz {

using FuzzBytes = std::span<const std::uint8_t>;

struct FuzzTarget {
  const char* name;
  void (*run)(FuzzBytes data);
};

// Every target, in the order they are run.
std::span<const FuzzTarget> FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// A check that failed: what the reader made of the bytes is wrong.
class FuzzFinding : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void FuzzCheck(bool holds, const char* what) {
  if (!holds) throw FuzzFinding(what);
}

// The targets.
void FuzzUsersBbs(FuzzBytes data);
void FuzzLastReadBbs(FuzzBytes data);
void FuzzSysInfoBbs(FuzzBytes data);
void FuzzConfigBbs(FuzzBytes data);
void FuzzProgramConfig(FuzzBytes data);
void FuzzSettings(FuzzBytes data);
void FuzzSetupSet(FuzzBytes data);
void FuzzHelpFile(FuzzBytes data);
void FuzzHelpSource(FuzzBytes data);
void FuzzKeyDecoder(FuzzBytes data);
void FuzzKeyDecoderPieces(FuzzBytes data);
void FuzzAnswersFile(FuzzBytes data);
void FuzzMessageBase(FuzzBytes data);
void FuzzStartUpFiles(FuzzBytes data);
void FuzzMaintArguments(FuzzBytes data);
void FuzzMaintCheck(FuzzBytes data);
void FuzzMaintPasses(FuzzBytes data);

}  // namespace orv::fuzz
