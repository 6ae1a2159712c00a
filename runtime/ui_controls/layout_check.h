#pragma once
// The layout rule, checked on the live screen (docs/layout.md):
//  - every control that takes the pointer lies inside the screen, overlaps no other control
//    (unless one holds the other), and a press at its centre reaches it (nothing covers it);
//  - every visible text fits its box (best fit included), its ink stays on the screen,
//    overlaps no other text and lies under no control drawn over it (other than its own);
//  - no world object seen by the main camera lies under a control, backdrops (more than half
//    the screen) excepted.
//  - every visible text, on the UI or in the world the main camera shows, stands out from what
//    is drawn behind it, 4.5:1 or better (text_contrast.h): the frame is drawn once more
//    without its texts to see what that is.
// What lies behind a full-screen cover (a popup's dimmer, a loading cover, an opaque screen
// over a game waiting behind it) is out of reach on purpose and is not judged, except whether
// its texts fit. The `expect layout` script command
// and the layout test run this check.
#include <string>
#include <vector>

namespace mg {

struct LayoutProblem {
  std::string path;  // the object at fault
  std::string what;  // what is wrong, for a person to read
};

std::vector<LayoutProblem> CheckLayout();

}  // namespace mg
