#include "tile_match/install_tile_match.h"

namespace mg {

void InstallTileMatch(Engine&) {}

}  // namespace mg
