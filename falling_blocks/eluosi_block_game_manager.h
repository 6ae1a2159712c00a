#pragma once
// Spawns the shapes (a current one that falls, a next one waiting as preview), holds the fall
// interval and its speed steps, pauses and resumes play, empties the container for a new game
// and decides after each landing whether the game goes on.
//
// Hold: the falling shape may be put aside once per landing (the hold button, C or Shift). It
// waits beside the preview, and the shape held before it falls instead, from the spawn point,
// as a new shape would; with nothing held yet the next shape comes, as at a landing. A shape
// that came out of the hold cannot go back in until something lands. A new game empties it.
//
// The game under way is kept (eluosi_block_run_keeper.h) after every landing, spawn and hold,
// and comes back when the scene starts again.
#include <string>
#include <vector>

#include "falling_blocks/eluosi_block_singleton.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {

class ELuoSiBlockShape;
struct ELuoSiBlockRun;
class Transform;

class ELuoSiBlockGameManager : public ELuoSiBlockSingleton<ELuoSiBlockGameManager> {
 public:
  static constexpr const char* kTypeName = "ELuoSiBlockGameManager";
  // Seconds between the landing that ends a game and the game-over panel.
  static constexpr float kGameOverBeat = 1.0f;
  static constexpr const char* kGameOverInvoke = "GameOver";

  Ref<ELuoSiBlockShape> currentELuoSiBlockShape;
  Ref<ELuoSiBlockShape> nextELuoSiBlockShape;
  Ref<ELuoSiBlockShape> heldELuoSiBlockShape;
  Ref<Transform> blockContainer;  // parent of every shape; its position is the spawn point
  std::vector<std::string> shapes;  // template paths to draw from
  int maxSpeedLevel = 0;
  // From the preview spot to the hold spot (scene data): a held shape waits there.
  Vec3 holdOffset{};
  bool mIsPause = true;
  float mInitSpeed = 0.8f;
  float mCurrentSpeed = 0.8f;
  int mCurrentLevel = 0;
  // Set while the player's pause panel holds play: a row clearing that ends meanwhile must not
  // resume the game under the panel.
  bool mIsPlayerPause = false;
  // The hold was used since the last landing.
  bool mHoldUsed = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartGame();
  void PauseGame();
  // The pause panel's pause, and the resume that lifts it (then StartGame).
  void PauseGameByPlayer();
  void ResumeGameByPlayer();
  void SpawnShape();
  void ShapeFallDown();
  void RestartGame();
  void ResetSpeed();
  void UpgradeLevel();
  // The hold rule above; false (and nothing changes) when it is refused.
  bool Hold();
  bool CanHold() const;
  // The shapes and the speed of a kept game, on the board of a new one: the next and the held
  // shape where they wait, the falling one turned and placed as it was.
  void RestoreShapes(const ELuoSiBlockRun& run);
  // A game is under way: begun (points, rows or a settled block) and not yet over. Leaving it
  // asks first.
  bool RunInProgress() const;

  // The current shape, or null when there is none (a destroyed shape counts as none).
  ELuoSiBlockShape* CurrentShape() const;
  ELuoSiBlockShape* NextShape() const;
  ELuoSiBlockShape* HeldShape() const;
  // The current shape while it moves: the player's commands go to it, and none when paused.
  ELuoSiBlockShape* RunningShape() const;

 private:
  ELuoSiBlockShape* MakeShape();
  ELuoSiBlockShape* MakeShape(const std::string& path);
  // Puts a shape at the spawn point and sets it falling.
  void MakeCurrent(ELuoSiBlockShape* shape);
  bool IsClearing() const;
};

}  // namespace mg
