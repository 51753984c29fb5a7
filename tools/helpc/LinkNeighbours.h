#pragma once
// Which link the cursor keys move to from each link of a page.
#include <vector>

#include "help/HelpPage.h"

namespace orv::helpc {

// Fills the neighbours of links given in reading order (by row, then column):
// left and right go to the previous and next link in that order, wrapping
// round; up and down go to the horizontally closest link of the nearest row
// above or below that has links, wrapping from the top row to the bottom one
// and back. A link alone in its direction stays where it is.
void ComputeNeighbours(std::vector<HelpLink>& links);

}  // namespace orv::helpc
