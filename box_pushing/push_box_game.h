#pragma once
// The controller of one box-pushing level, on the root of the stage template. It loads the
// level, makes its units, frames it for the camera, connects the controls, applies the move
// and push rule, keeps one undo record per push, detects the won level and runs the level
// screen's buttons (undo, restart, hint, exit, next level, share), with the step and push
// counters and the warning tint of a box pushed where it can never reach a target.
//
// Once a level is won the board takes no more moves or undos and pays its reward only once:
// the win panel is up and leads on (next level, share, exit).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "box_pushing/board_rules.h"
#include "box_pushing/define.h"
#include "box_pushing/hint_runner.h"
#include "box_pushing/level_model.h"
#include "box_pushing/push_box_hint.h"
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace mg

namespace mg::pushbox {

class Box;
class Joystick;
class Role;
class UnitBase;

class PushBoxGame : public Component {
 public:
  // Set by the stage template.
  std::string rolePrefab, blockPrefab, boxPrefab, targetPrefab, floorPrefab;
  Ref<Transform> _mapcontext;
  Ref<Transform> _elements;
  Ref<CanvasGroup> _uiCG;
  Ref<Joystick> _stick;
  Ref<Text> titleText;
  Ref<GameObject> winPanel;
  Ref<Text> winGoldText;
  Ref<GameObject> shareBtnObj;
  Ref<Button> nextLevelBtn;  // takes the keyboard focus on the win panel in key mode
  Ref<Button> revokeBtn;     // looks disabled while there is nothing to undo
  Ref<AudioSource> winAudio;
  Ref<Text> stepText;        // "步数 N  推动 M"
  Ref<Transform> hintMarks;  // the hint's marks, under the units' parent
  Ref<Button> hintBtn;       // says it is thinking while the hint searches

  bool isCanMove = true;
  float jianGeTime = 0.2f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  bool CheckMoveEnableHandler(Vec3 startTile, Vec3 endTile, EDir dir);
  bool OnBoxOnTileHandler(Box* box, Vec3 tile);
  UnitBase* GetBox(uint16_t tileX, uint16_t tileY) const;
  UnitBase* AddUnit(const std::string& prefab, uint16_t tileX, uint16_t tileY, bool add2List);
  void OnStickValueChange(Vec2 value);
  void OnClickArrow(int eDir);
  void ResetJianGe() { isCanMove = true; }
  void OnClickRevoke();
  // Rebuilds the level as it started (asks first once a box was pushed); no reward, no save.
  void OnClickRestart();
  // Shows the next push of a shortest solution from here, or says that there is none. The
  // search runs beside the frames; a press while it runs, a move or leaving the level cancels it.
  void OnClickHint();
  void OnClickBackMenu();
  // The gear: the sound and music switches over the game, as in the lobby.
  void OnClickSoundSettings();
  void OnClickOpenSetting();
  void OnClickNextLevel();
  // The top bar's level select; a level chosen there is played as the next-level button plays
  // the next one.
  void OnClickLevelSelect();
  // Enters a level behind the loading cover; the level stores itself as the one to resume once
  // it has loaded.
  void PlayLevel(int level);
  void OnClickShareLevel();
  // The win panel's exit: back to the lobby, to resume at the next level rather than
  // replay the one just won.
  void OnClickWinExit();
  void OnClickBackLobbyHideAd();
  void CheckLevelPass();
  void WinPanel();

  // For tests and tools.
  const LevelModel* level() const { return _lv.get(); }
  Role* role() const;
  const std::vector<Ref<UnitBase>>& unitList() const { return _unitList; }
  const std::vector<Ref<UnitBase>>& dynamicUnitList() const { return _dynamicUnitList; }
  WallExtent extent() const { return {minX, minY, maxX, maxY}; }
  bool isPassed() const { return _isPassed; }
  int lastReward() const { return _lastReward; }
  int steps() const { return _steps; }
  int pushes() const;
  const PushHint& lastHint() const { return _hint; }
  bool hintThinking() const { return _hintRunner.Busy(); }
  // The box's warning tint is on: it stands where it can never reach a target.
  static bool IsMarkedDead(const Box& box);
  void DepthSort();

 private:
  bool StartLevel();
  void FailLevel();
  // The first level after `failed` (wrapping round) that loads, or 0 when none does.
  static int NextReadableLevel(int failed);
  void AddFloor();
  void ShowControls(bool show);
  void Frame();
  std::vector<UnitView> Views() const;
  void ShowMessage(const std::string& text);
  // Keeps the fewer pushes of this win and the level's record.
  void StoreBestPushes();
  void RestartLevel();
  void CountersChanged();
  void PollHint();
  void SetHintThinking(bool thinking);
  void PulseHintLabel();
  void ShowHint();
  // Takes the marks away and drops a search still running: the board it was asked about is gone.
  void ClearHint();
  void MarkDeadBox(Box* box, Vec2i cell);

  std::unique_ptr<LevelModel> _lv;
  std::vector<Ref<UnitBase>> _unitList;
  std::vector<Ref<UnitBase>> _dynamicUnitList;
  Ref<Role> _role;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool _building = false;
  bool _controlsShown = true;
  // The screen the board was framed for; a new window size frames it again.
  Vec2i _framedFor{};
  bool _isPassed = false;
  int _lastReward = 0;
  int _steps = 0;
  std::vector<int> _stepsAtPush;  // the step count before each push, for undo
  std::unique_ptr<DeadCells> _deadCells;
  PushHint _hint;
  HintRunner _hintRunner;
};

}  // namespace mg::pushbox
