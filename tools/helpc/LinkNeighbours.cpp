/*
 * Works out where the four cursor directions lead from each link and stores the answers as link
 * numbers counted from 1. Left and right follow from the position in the vector alone; up and down
 * first find the neighbouring row, then let ClosestInRow choose a link in it.
 */
#include "tools/helpc/LinkNeighbours.h"

#include <cstdlib>
#include <set>

namespace orv::helpc {

namespace {

// The link of the given row closest to the centre (twice the centre column).
int ClosestInRow(const std::vector<HelpLink>& links, int row, int centre2) {
  int best = -1, bestDistance = 0;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (links[i].row != row) continue;
    // Doubling avoids halves: columns 3 to 6 give 9 for a centre of 4.5. On a tie the strict <
    // below keeps the earlier link.
    const int distance = std::abs(links[i].first + links[i].last - centre2);
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

void ComputeNeighbours(std::vector<HelpLink>& links) {
  const int count = static_cast<int>(links.size());
  std::set<int> rows;
  for (const HelpLink& l : links) rows.insert(l.row);
  for (int i = 0; i < count; ++i) {
    HelpLink& l = links[static_cast<std::size_t>(i)];
    // Adding count keeps the remainder from going negative: with 3 links, the first has left (0 +
    // 3 - 1) % 3 + 1 = 3.
    l.neighbours[static_cast<std::size_t>(LinkDirection::Left)] = (i + count - 1) % count + 1;
    l.neighbours[static_cast<std::size_t>(LinkDirection::Right)] = (i + 1) % count + 1;
    auto here = rows.find(l.row);
    const int above = here == rows.begin() ? *rows.rbegin() : *std::prev(here);
    const int below = std::next(here) == rows.end() ? *rows.begin() : *std::next(here);
    const int centre2 = l.first + l.last;
    l.neighbours[static_cast<std::size_t>(LinkDirection::Up)] =
        above == l.row ? i + 1 : ClosestInRow(links, above, centre2) + 1;
    l.neighbours[static_cast<std::size_t>(LinkDirection::Down)] =
        below == l.row ? i + 1 : ClosestInRow(links, below, centre2) + 1;
  }
}

}  // namespace orv::helpc
