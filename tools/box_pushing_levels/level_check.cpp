/*
 * Works out where a level's walls land on a portrait screen and tests the level against a chain of
 * rules, stopping at the first broken one. The count, duplicate and overlap tests run first, then
 * Board::Build can refuse the level, and the board it fills tells which walls touch floor. Size
 * and framing come last and share one ScreenFrame from FrameLevel. An empty string means the level
 * passed, so a caller tests for emptiness rather than for a flag.
 */
#include "level_check.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <utility>

#include "box_pushing/solver/board.h"

namespace mg::boxlevels {
namespace {

constexpr float kTileSize = 0.48f;

using Key = std::pair<int, int>;

std::string Describe(const char* what, Cell c) {
  return std::string(what) + " at column " + std::to_string(c.x) + ", row " + std::to_string(c.y);
}

// First repeated cell of a list, as text.
std::string FindDuplicate(const std::vector<Cell>& cells, const char* what) {
  std::set<Key> seen;
  for (const Cell& c : cells) {
    if (!seen.insert({c.x, c.y}).second) return Describe(what, c) + " is listed twice";
  }
  return {};
}

}  // namespace

ScreenFrame FrameLevel(const LevelData& level, float aspect) {
  ScreenFrame frame;
  // Without walls the bounds would stay at INT_MAX and INT_MIN and the subtraction below would
  // overflow, so the zeroed frame is returned.
  if (level.blocks.empty()) return frame;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const Cell& c : level.blocks) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
    maxX = std::max(maxX, c.x);
    maxY = std::max(maxY, c.y);
  }
  frame.mapWidth = maxX - minX + 1;
  frame.mapHeight = maxY - minY + 1;
  float size = static_cast<float>(frame.mapWidth) * 0.2857f + 1.8f;
  // minX cancels out of left and right, so the column a level starts at does not matter; minY does
  // not cancel, so shifting the rows shifts the board. With 9 columns, size is 4.37, left is 0.24
  // - 2.19 = -1.95 and right is -1.95 + 4.32 = 2.37, inside the half width of 2.46 at the default
  // aspect.
  float offX = kTileSize * static_cast<float>(1 - minX) - 0.5f * size;
  float offY = kTileSize * (frame.mapHeight % 2 == 0 ? 1.0f : 0.5f) - 3.6f;
  frame.halfHeight = size;
  frame.halfWidth = size * aspect;
  frame.left = offX + kTileSize * static_cast<float>(minX) - kTileSize / 2;
  frame.right = offX + kTileSize * static_cast<float>(maxX) + kTileSize / 2;
  frame.bottom = offY + kTileSize * static_cast<float>(minY) - kTileSize / 2;
  frame.top = offY + kTileSize * static_cast<float>(maxY) + kTileSize / 2;
  return frame;
}

std::string CheckLevel(const LevelData& level, const LevelLimits& limits) {
  if (level.blocks.empty()) return "no walls";
  if (level.roles.size() != 1) return "expected one role, found " + std::to_string(level.roles.size());
  if (level.boxes.empty()) return "no boxes";
  if (level.boxes.size() != level.targets.size()) {
    return std::to_string(level.boxes.size()) + " boxes but " + std::to_string(level.targets.size()) + " targets";
  }
  // Repeats have to be found before the sets below are filled, because a set silently merges them.
  for (auto [cells, what] : {std::pair{&level.blocks, "wall"}, {&level.boxes, "box"}, {&level.targets, "target"}}) {
    std::string dup = FindDuplicate(*cells, what);
    if (!dup.empty()) return dup;
  }
  std::set<Key> walls, targets;
  for (const Cell& c : level.blocks) walls.insert({c.x, c.y});
  for (const Cell& c : level.targets) targets.insert({c.x, c.y});
  for (const Cell& c : level.boxes) {
    if (targets.count({c.x, c.y})) return Describe("box", c) + " starts on a target";
  }
  for (const auto* list : {&level.roles, &level.boxes, &level.targets}) {
    for (const Cell& c : *list) {
      if (walls.count({c.x, c.y})) return Describe("unit", c) + " stands on a wall";
    }
  }
  Board board;
  std::string error;
  if (!Board::Build(level, board, error)) return error;
  // Diagonal neighbours count: a corner wall at 0, 0 of a room whose floor starts at 1, 1 passes
  // through dx = 1, dy = 1.
  for (const Cell& w : level.blocks) {
    bool touchesFloor = false;
    for (int dx = -1; dx <= 1 && !touchesFloor; ++dx) {
      for (int dy = -1; dy <= 1 && !touchesFloor; ++dy) touchesFloor = board.FloorAt(Cell{w.x + dx, w.y + dy}) >= 0;
    }
    if (!touchesFloor) return Describe("wall", w) + " is detached from the floor";
  }
  ScreenFrame frame = FrameLevel(level, limits.aspect);
  if (frame.mapWidth > limits.maxWidth) {
    return "walls span " + std::to_string(frame.mapWidth) + " columns, more than " + std::to_string(limits.maxWidth);
  }
  if (frame.mapHeight > limits.maxHeight) {
    return "walls span " + std::to_string(frame.mapHeight) + " rows, more than " + std::to_string(limits.maxHeight);
  }
  // Only the height is cut down: a half height of 4.37 with a share of 0.8 leaves 3.50 above and
  // below the centre.
  float usable = frame.halfHeight * limits.heightShare;
  if (frame.left < -frame.halfWidth || frame.right > frame.halfWidth || frame.bottom < -usable || frame.top > usable) {
    char text[160];
    std::snprintf(text, sizeof text, "off screen: board [%.2f, %.2f] x [%.2f, %.2f], view %.2f x %.2f (usable height %.2f)",
                  frame.left, frame.right, frame.bottom, frame.top, 2 * frame.halfWidth, 2 * frame.halfHeight, 2 * usable);
    return text;
  }
  return {};
}

}  // namespace mg::boxlevels
