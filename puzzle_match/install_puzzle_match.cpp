#include "puzzle_match/install_puzzle_match.h"

namespace mg {

void InstallPuzzleMatch(Engine&) {}

}  // namespace mg
