#include "puzzle_10x10/install_puzzle_10x10.h"

namespace mg {

void InstallPuzzle1010(Engine&) {}

}  // namespace mg
