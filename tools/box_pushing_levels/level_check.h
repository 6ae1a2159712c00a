#pragma once
// Shape rules every shipped level keeps, and where the game's board framing puts a level on a
// portrait screen.
#include <string>

#include "box_pushing/solver/level_data.h"

namespace mg::boxlevels {

struct LevelLimits {
  int maxWidth = 9;    // columns spanned by the walls
  int maxHeight = 14;  // rows spanned by the walls
  float aspect = 540.0f / 960.0f;  // screen width / height
  // Share of the view height the board may fill; the rest stays for the title and controls.
  float heightShare = 0.8f;
};

// World-space rectangle of the walls' outer edges and the camera's half extents, using the
// board's framing: orthographic size = width * 0.2857 + 1.8, cells of 0.48 units, the walls'
// first column one cell right of the container at -size / 2, rows shifted down by 3.6 units
// (less half a cell or a whole cell for odd or even heights).
struct ScreenFrame {
  int mapWidth = 0;
  int mapHeight = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  float left = 0, right = 0, bottom = 0, top = 0;
};

ScreenFrame FrameLevel(const LevelData& level, float aspect);

// Empty when the level keeps the rules, otherwise the first broken one: walls present, one
// role, boxes and targets equal in number (at least one), no two units of a kind or a box and a
// target on one cell, nothing on a wall, closed walls with every box and target inside the
// player's area, no wall detached from the floor, size limits, and a frame on screen.
std::string CheckLevel(const LevelData& level, const LevelLimits& limits = {});

}  // namespace mg::boxlevels
