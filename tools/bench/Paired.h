#pragma once
// Figures measured in pairs: each run of a measure is followed at once by a
// run of what it is compared with, so that the machine's load weighs on
// both alike; the ratio is taken pair by pair. Printed as medians with their
// minimum and maximum.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace orv::bench {

struct Spread {
  double median, min, max;
};
Spread SpreadOf(std::vector<double> values);

struct Paired {
  std::vector<double> measured, against;  // ms
};

// `runs` pairs of measure (timed by the caller, in ms) and its baseline.
Paired RunPaired(int runs, const std::function<double()>& measure, const std::function<double()>& baseline);
// "what: 12.3 ms (11.0-14.2) against baseline 8.1 ms (7.9-9.0): 1.52x (1.31-1.70), n pairs"
void PrintPaired(const std::string& what, const std::string& baseline, const Paired& p);

// The time `run` takes, in ms.
double TimeMs(const std::function<void()>& run);

}  // namespace orv::bench
