#include <iostream>

#include "app/frontend.h"

namespace mg {

int RunWindowed(const AppOptions&) {
  std::cerr << "minigames: the windowed front end is not built yet; run it headless, for example\n"
               "  minigames --headless --script FILE\n";
  return 1;
}

}  // namespace mg
