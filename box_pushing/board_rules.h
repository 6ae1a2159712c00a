#pragma once
// The board's rules as plain functions over the level file and a view of the moving units, so
// they can be checked without a scene.
#include <optional>
#include <vector>

#include "box_pushing/define.h"
#include "box_pushing/level_model.h"
#include "runtime/math.h"

namespace mg::pushbox {

// What the rules need to know of one moving unit (a box or the role), in the board's order of
// moving units: its cell and, while it glides, the cell it is heading for.
struct UnitView {
  EUnitType type = EUnitType::BOX;
  Vec2i tile;
  Vec2i toTile;
  bool moving = false;
};

// Index of the first box standing on cell, or moving into it; a moving box holds both its
// cells so nothing enters either. nullopt when there is none.
std::optional<int> FindBox(const std::vector<UnitView>& units, Vec2i cell);

// True when the level file records a wall on cell. Cells outside the file's range count as
// walls, so a level with an open border cannot let the role walk off it.
bool IsWallCell(const LevelModel& level, Vec2i cell);
// True when the level file records a target on cell.
bool IsTargetCell(const LevelModel& level, Vec2i cell);

enum class MoveVerdict { Refuse, Step, Push };

struct MoveDecision {
  MoveVerdict verdict = MoveVerdict::Refuse;
  int boxIdx = -1;  // Push: the box's index among the moving units
  bool allowed() const { return verdict != MoveVerdict::Refuse; }
};

// The role on start asks to step one cell in dir: a wall refuses; a free cell is a plain step;
// a box is pushed when it is at rest and the cell behind it holds neither a wall nor a box.
MoveDecision DecideMove(const LevelModel& level, const std::vector<UnitView>& units, Vec2i start, EDir dir);

// True when every box stands on a cell the file records as a target (a moving box counts on
// the cell it is leaving). A board without boxes never passes.
bool AllBoxesOnTargets(const LevelModel& level, const std::vector<UnitView>& units);

// The walking direction a stick value asks for: NONE for the zero vector, otherwise the larger
// axis wins and ties go to the vertical.
EDir DirFromStickValue(Vec2 value);

// Extent of the walls in cells.
struct WallExtent {
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  int width() const { return maxX - minX + 1; }
  int height() const { return maxY - minY + 1; }
};
WallExtent MeasureWalls(const std::vector<AUnitVO>& blocks);

// The camera and board placement that frame a level. The framing is made for a 9:16 portrait
// screen; a narrower one (aspect = width / height below 9/16) widens the camera's view so the
// visible width stays that of 9:16, or the widest boards would be cut at the sides. The board's
// own placement keeps the 9:16 size.
constexpr float kFramingAspect = 9.0f / 16.0f;
struct Framing {
  float orthographicSize = 0;        // the framing's size, from the wall extent
  float cameraOrthographicSize = 0;  // the camera's, widened on a narrower screen
  Vec2 elementsOffset;  // local position of the units' parent
  float mapContextX = 0;
};
Framing FrameLevel(const WallExtent& extent, float screenAspect = kFramingAspect);

}  // namespace mg::pushbox
