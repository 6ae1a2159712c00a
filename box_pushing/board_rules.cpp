/*
 * Decides moves, tests for a finished level and works out the camera framing, without changing any
 * state. Walls and targets come from the level model, while boxes come from the unit views, so a
 * move decision combines both. The caller has to carry out the returned decision itself.
 */
#include "box_pushing/board_rules.h"

#include <algorithm>
#include <cmath>

namespace mg::pushbox {
namespace {

bool InFileRange(Vec2i cell) { return cell.x >= 0 && cell.y >= 0 && cell.x <= 0xFFFF && cell.y <= 0xFFFF; }

Vec2i Step(Vec2i cell, EDir dir) {
  const Vec2i d = DirStep(dir);
  return {cell.x + d.x, cell.y + d.y};
}

}  // namespace

std::optional<int> FindBox(const std::vector<UnitView>& units, Vec2i cell) {
  for (size_t i = 0; i < units.size(); ++i) {
    const UnitView& u = units[i];
    if (u.type != EUnitType::BOX) continue;
    if (u.tile == cell || (u.moving && u.toTile == cell)) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool IsWallCell(const LevelModel& level, Vec2i cell) {
  // This check must come before the casts: -1 would wrap to 65535 as uint16_t and look up an
  // unrelated cell.
  if (!InFileRange(cell)) return true;
  return level.IsBlock(static_cast<uint16_t>(cell.x), static_cast<uint16_t>(cell.y));
}

bool IsTargetCell(const LevelModel& level, Vec2i cell) {
  if (!InFileRange(cell)) return false;
  return level.IsTarget(static_cast<uint16_t>(cell.x), static_cast<uint16_t>(cell.y));
}

MoveDecision DecideMove(const LevelModel& level, const std::vector<UnitView>& units, Vec2i start, EDir dir) {
  if (dir == EDir::NONE) return {};
  const Vec2i end = Step(start, dir);
  if (IsWallCell(level, end)) return {};
  std::optional<int> box = FindBox(units, end);
  if (!box) return {MoveVerdict::Step, -1};
  // A gliding box is found under both of its cells, and pushing it again midway is refused.
  if (units[static_cast<size_t>(*box)].moving) return {};
  const Vec2i behind = Step(end, dir);
  // FindBox yields an optional, so a box at index 0 still counts as found. Only one box can be
  // pushed at a time.
  if (IsWallCell(level, behind) || FindBox(units, behind)) return {};
  return {MoveVerdict::Push, *box};
}

bool AllBoxesOnTargets(const LevelModel& level, const std::vector<UnitView>& units) {
  // Tells a board with no boxes apart from one whose boxes all passed, since the loop rejects
  // neither.
  bool anyBox = false;
  for (const UnitView& u : units) {
    if (u.type != EUnitType::BOX) continue;
    anyBox = true;
    if (!IsTargetCell(level, u.tile)) return false;
  }
  return anyBox;
}

EDir DirFromStickValue(Vec2 value) {
  if (value.SqrLength() < 1e-10f) return EDir::NONE;
  if (value.Length() > 1e-5f) value = value.Normalized();
  // The strict comparison sends ties to the vertical: (0.5, 0.5) gives UP and (0.5, -0.5) gives
  // DOWN.
  if (std::fabs(value.x) > std::fabs(value.y)) return value.x < 0 ? EDir::LEFT : EDir::RIGHT;
  return value.y < 0 ? EDir::DOWN : EDir::UP;
}

WallExtent MeasureWalls(const std::vector<AUnitVO>& blocks) {
  WallExtent e;
  if (blocks.empty()) return e;
  // Seeded from a real block, because starting at zero would pull the minimum to 0 for walls that
  // begin further in.
  e.minX = e.maxX = blocks.front().x;
  e.minY = e.maxY = blocks.front().y;
  for (const AUnitVO& b : blocks) {
    e.minX = std::min(e.minX, static_cast<int>(b.x));
    e.maxX = std::max(e.maxX, static_cast<int>(b.x));
    e.minY = std::min(e.minY, static_cast<int>(b.y));
    e.maxY = std::max(e.maxY, static_cast<int>(b.y));
  }
  return e;
}

Framing FrameLevel(const WallExtent& extent, float screenAspect) {
  Framing f;
  f.orthographicSize = static_cast<float>(extent.width()) * 0.2857f + 1.8f;
  f.cameraOrthographicSize = f.orthographicSize;
  // An aspect of 0.5 scales the size by 0.5625 / 0.5 = 1.125. A zero or negative aspect leaves it
  // unchanged, which also avoids dividing by zero.
  if (screenAspect > 0 && screenAspect < kFramingAspect) f.cameraOrthographicSize *= kFramingAspect / screenAspect;
  // Walls starting at column 1 need no shift; starting at column 0 moves the board one tile right.
  const float offX = Define::TILE_SIZE * static_cast<float>(1 - extent.minX);
  const float offY = Define::TILE_SIZE * (extent.height() % 2 == 0 ? 1.0f : 0.5f) - 3.6f;
  f.elementsOffset = {offX, offY};
  f.mapContextX = -0.5f * f.orthographicSize;
  return f;
}

}  // namespace mg::pushbox
