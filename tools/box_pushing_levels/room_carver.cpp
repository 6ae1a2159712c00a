/*
 * Draws a random room as a grid of 1 (floor) and 0 (wall) and turns it into wall blocks. CarveRoom
 * starts from a full rectangle and from there only removes floor, through Cut: corners, notches,
 * inner pieces, then dead ends. Trim drops the emptied edges, and the size, connectivity and
 * open-block checks decide whether the draw is kept. WallUp takes the finished grid and relies on
 * that trimming for its column placement.
 */
#include "room_carver.h"

#include <algorithm>

namespace mg::boxlevels {
namespace {

struct Piece {
  int cells;
  int dx[4];
  int dy[4];
};

// Single pillar, bars and an L; every piece is drawn in a random one of four turns.
constexpr Piece kPieces[] = {
    {1, {0}, {0}},
    {2, {0, 1}, {0, 0}},
    {2, {0, 1}, {0, 0}},
    {3, {0, 1, 2}, {0, 0, 0}},
    {3, {0, 1, 0}, {0, 0, 1}},
    {3, {0, 1, 0}, {0, 0, 1}},
};

void Cut(Room& room, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (x >= 0 && y >= 0 && x < room.width && y < room.height) room.floor[y * room.width + x] = 0;
    }
  }
}

// Cells outside the room count as walls: a corner of the full rectangle scores 2, a dead end 3, a
// lone cell 4.
int WallNeighbours(const Room& room, int x, int y) {
  return !room.IsFloor(x + 1, y) + !room.IsFloor(x - 1, y) + !room.IsFloor(x, y + 1) + !room.IsFloor(x, y - 1);
}

bool Connected(const Room& room) {
  int total = room.FloorCount();
  if (total == 0) return false;
  std::vector<char> seen(room.floor.size(), 0);
  std::vector<int> stack;
  for (int i = 0; i < static_cast<int>(room.floor.size()); ++i) {
    if (room.floor[i]) {
      stack.push_back(i);
      seen[i] = 1;
      break;
    }
  }
  int reached = 0;
  while (!stack.empty()) {
    int c = stack.back();
    stack.pop_back();
    ++reached;
    int x = c % room.width, y = c / room.width;
    const int nx[4] = {x + 1, x - 1, x, x};
    const int ny[4] = {y, y, y + 1, y - 1};
    for (int k = 0; k < 4; ++k) {
      // IsFloor also checks the bounds, which must happen before n is computed: from x = 0 the
      // left neighbour would otherwise index the last cell of the row below.
      if (!room.IsFloor(nx[k], ny[k])) continue;
      int n = ny[k] * room.width + nx[k];
      if (seen[n]) continue;
      seen[n] = 1;
      stack.push_back(n);
    }
  }
  return reached == total;
}

bool HasOpenBlock(const Room& room) {
  for (int y = 0; y + 2 < room.height; ++y) {
    for (int x = 0; x + 2 < room.width; ++x) {
      bool open = true;
      for (int k = 0; k < 9 && open; ++k) open = room.IsFloor(x + k % 3, y + k / 3);
      if (open) return true;
    }
  }
  return false;
}

// Shrinks the room to the rows and columns that still hold floor.
void Trim(Room& room) {
  int minX = room.width, minY = room.height, maxX = -1, maxY = -1;
  for (int y = 0; y < room.height; ++y) {
    for (int x = 0; x < room.width; ++x) {
      if (!room.IsFloor(x, y)) continue;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return;
  Room trimmed;
  trimmed.width = maxX - minX + 1;
  trimmed.height = maxY - minY + 1;
  trimmed.floor.assign(trimmed.width * trimmed.height, 0);
  for (int y = 0; y < trimmed.height; ++y) {
    for (int x = 0; x < trimmed.width; ++x) trimmed.floor[y * trimmed.width + x] = room.IsFloor(x + minX, y + minY);
  }
  room = std::move(trimmed);
}

}  // namespace

// Counts cells equal to 1 exactly, while IsFloor takes any nonzero value, so floor must hold only
// 0 and 1.
int Room::FloorCount() const { return static_cast<int>(std::count(floor.begin(), floor.end(), 1)); }

bool CarveRoom(GenRandom& random, const RoomParams& params, Room& room) {
  room.width = random.Between(params.minWidth, params.maxWidth);
  room.height = random.Between(params.minHeight, params.maxHeight);
  room.floor.assign(room.width * room.height, 1);

  // Corners: a cut-away rectangle makes the outline irregular.
  for (int corner = 0; corner < 4; ++corner) {
    if (!random.Chance(params.cornerCutPercent)) continue;
    int w = random.Between(1, std::max(1, room.width / 2));
    int h = random.Between(1, std::max(1, room.height / 2));
    // Bit 0 picks the right side, bit 1 the top. In a room 4 wide, two bottom cuts of width 2
    // remove row 0 altogether, and Trim later takes it out.
    int x0 = (corner & 1) ? room.width - w : 0;
    int y0 = (corner & 2) ? room.height - h : 0;
    Cut(room, x0, y0, w, h);
  }
  // A notch in an edge now and then.
  int notches = random.Between(0, 2);
  for (int i = 0; i < notches; ++i) {
    int side = random.Between(0, 3);
    int length = random.Between(1, 2);
    if (side < 2) {
      // Width 5 and length 2 give x0 of 1 or 2, so the notch ends at column 3 at the latest and
      // leaves the corner cells alone.
      int x0 = random.Between(1, std::max(1, room.width - 1 - length));
      Cut(room, x0, side == 0 ? 0 : room.height - 1, length, 1);
    } else {
      int y0 = random.Between(1, std::max(1, room.height - 1 - length));
      Cut(room, side == 2 ? 0 : room.width - 1, y0, 1, length);
    }
  }
  // Interior pieces, kept off the outer ring so the outline stays readable.
  int pieces = random.Between(params.minPieces, params.maxPieces);
  for (int i = 0; i < pieces; ++i) {
    const Piece& piece = kPieces[random.Between(0, static_cast<int>(std::size(kPieces)) - 1)];
    int turn = random.Between(0, 3);
    int ox = random.Between(1, std::max(1, room.width - 2));
    int oy = random.Between(1, std::max(1, room.height - 2));
    for (int k = 0; k < piece.cells; ++k) {
      int dx = piece.dx[k], dy = piece.dy[k];
      // Each round is a quarter turn, (dx, dy) to (-dy, dx): the bar end (2, 0) goes to (0, 2),
      // then (-2, 0), then (0, -2). Cut ignores cells that land outside the room.
      for (int t = 0; t < turn; ++t) {
        std::swap(dx, dy);
        dx = -dx;
      }
      Cut(room, ox + dx, oy + dy, 1, 1);
    }
  }
  // Long blind corridors are dull; most dead-end cells are filled, a few stay as alcoves.
  std::vector<char> alcove(room.floor.size(), 0);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < room.height; ++y) {
      for (int x = 0; x < room.width; ++x) {
        // Filling a cell can make its neighbour a dead end. A neighbour to the right or above is
        // still reached in the same pass; one to the left or below waits for the next, so three
        // passes shorten such a corridor by at most three cells.
        if (!room.IsFloor(x, y) || alcove[y * room.width + x] || WallNeighbours(room, x, y) < 3) continue;
        // Only the first pass rolls for an alcove. A kept cell is skipped from then on, and later
        // passes fill every other dead end they meet.
        if (pass == 0 && !random.Chance(60)) {
          alcove[y * room.width + x] = 1;
          continue;
        }
        Cut(room, x, y, 1, 1);
      }
    }
  }
  Trim(room);
  int floorCount = room.FloorCount();
  if (floorCount < params.minFloor || floorCount > params.maxFloor) return false;
  if (!Connected(room)) return false;
  if (!params.allowOpenBlocks && HasOpenBlock(room)) return false;
  return true;
}

LevelData WallUp(const Room& room, std::vector<Cell>& floorCells) {
  LevelData level;
  floorCells.clear();
  const int wallHeight = room.height + 2;
  // Height 5 gives 7 wall rows and baseY 4, so the room spans rows 4 to 10 with 7 in the middle.
  // Height 4 spans rows 4 to 9, centred half a row lower.
  const int baseY = 7 - wallHeight / 2;
  for (int y = -1; y <= room.height; ++y) {
    for (int x = -1; x <= room.width; ++x) {
      Cell cell{x + 1, y + 1 + baseY};
      if (room.IsFloor(x, y)) {
        floorCells.push_back(cell);
        continue;
      }
      bool touches = false;
      for (int k = 0; k < 9 && !touches; ++k) touches = room.IsFloor(x + k % 3 - 1, y + k / 3 - 1);
      if (touches) level.blocks.push_back(cell);
    }
  }
  return level;
}

}  // namespace mg::boxlevels
