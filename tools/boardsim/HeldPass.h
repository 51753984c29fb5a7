#pragma once
// A pass held at one of its named steps (a build with fault injection:
// ORV_PAUSE_AT) while the board makes a change, then stopped there by a
// signal or let go on. The change runs in a child of its own, since its open
// waits while the pass holds a lease: the pass is stopped or let go once the
// change is made or is seen waiting in its open.
#include <functional>
#include <string>
#include <vector>

namespace orv::boardsim {

struct HeldOutcome {
  bool reached = false;  // the pass came to the step
  bool waited = false;   // the board's change waited in its open
  int passStatus = 0;    // as waitpid gives it
  int changeStatus = 0;
};

// `stop`: the signal that ends the pass at the step, 0 to let it go on.
HeldOutcome HoldPass(const std::vector<std::string>& command, const std::string& step, int stop,
                     const std::function<void()>& change);

}  // namespace orv::boardsim
