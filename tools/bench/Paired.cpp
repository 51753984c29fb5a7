/*
 * Collects paired timings and prints them as medians with their range. RunPaired fills two lists
 * in step, so index i in both belongs to the same pair, and PrintPaired relies on that for its
 * ratios.
 */
#include "tools/bench/Paired.h"

#include <algorithm>
#include <cstdio>

namespace orv::bench {

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // front() and back() need at least one value.
  if (values.empty()) return {0, 0, 0};
  const std::size_t n = values.size();
  // An even count averages the middle two: 8, 10, 12, 20 gives 11.
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

Paired RunPaired(int runs, const std::function<double()>& measure, const std::function<double()>& baseline) {
  Paired p;
  for (int i = 0; i < runs; ++i) {
    p.measured.push_back(measure());
    p.against.push_back(baseline());
  }
  return p;
}

void PrintPaired(const std::string& what, const std::string& baseline, const Paired& p) {
  std::vector<double> ratios;
  // Measured 10, 20, 30 against 10, 5, 20 gives 1, 4, 1.5: a median of 1.5, where the medians
  // alone would give 2.
  for (std::size_t i = 0; i < p.measured.size(); ++i) ratios.push_back(p.measured[i] / p.against[i]);
  const Spread m = SpreadOf(p.measured), b = SpreadOf(p.against), r = SpreadOf(ratios);
  std::printf("%s: %.2f ms (%.2f-%.2f) against %s %.2f ms (%.2f-%.2f): %.2fx (%.2f-%.2f), %zu pairs\n", what.c_str(),
              m.median, m.min, m.max, baseline.c_str(), b.median, b.min, b.max, r.median, r.min, r.max,
              p.measured.size());
  std::fflush(stdout);
}

double TimeMs(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace orv::bench
