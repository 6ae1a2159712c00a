#pragma once
// Carves one compact room: a rectangle with corners and edge notches cut away and a few wall
// pieces inside, kept in one piece. The walls follow the floor's outline.
#include <vector>

#include "gen_random.h"
#include "box_pushing/solver/level_data.h"

namespace mg::boxlevels {

struct RoomParams {
  int minWidth = 4, maxWidth = 5;    // floor columns before cutting
  int minHeight = 4, maxHeight = 5;  // floor rows before cutting
  int minFloor = 8, maxFloor = 16;
  int minPieces = 0, maxPieces = 1;  // interior wall pieces
  int cornerCutPercent = 50;
  bool allowOpenBlocks = true;       // 3x3 all-floor areas
};

struct Room {
  int width = 0;
  int height = 0;
  std::vector<char> floor;  // width * height, row 0 at the bottom
  bool IsFloor(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && floor[y * width + x]; }
  int FloorCount() const;
};

// false when this draw gave no acceptable room; the caller draws again.
bool CarveRoom(GenRandom& random, const RoomParams& params, Room& room);

// Walls around the room's floor (every non-floor cell touching it, corners included), with the
// room placed so that its first wall column is column 0 and its rows are centred on row 7,
// which the board's framing puts in the middle of the screen.
LevelData WallUp(const Room& room, std::vector<Cell>& floorCells);

}  // namespace mg::boxlevels
