#pragma once
// Where the play field lies, in world units (the camera looks at the origin).
namespace mg::brickball::layout {

inline constexpr float kHalfWidth = 3.2f;    // inner faces of the side walls
inline constexpr float kTop = 5.0f;          // inner face of the top wall
inline constexpr float kLaunchY = -4.213f;   // the launch line
inline constexpr float kCatchTop = -4.35f;   // the catch zone's top, just under a resting ball
inline constexpr float kFloor = -4.9f;       // a solid floor under the catch zone
inline constexpr float kWallThickness = 1.0f;
inline constexpr int kSlots = 7;
inline constexpr float kSlotStep = 0.9f;
inline constexpr float kBlockSize = 0.84f;
inline constexpr int kRowAnchors = 10;       // the last one is the game-over line
inline constexpr float kFirstRowY = 4.45f;
inline constexpr float kBallRadius = 0.12f;
inline constexpr float kGuideDistance = 9.0f;

// Physics layers of the game.
inline constexpr int kBallLayer = 20;
inline constexpr int kRayLeftLayer = 21;
inline constexpr int kRayRightLayer = 22;
inline constexpr int kRayTopLayer = 23;
inline constexpr int kRocketLayer = 24;

}  // namespace mg::brickball::layout
