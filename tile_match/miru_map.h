#pragma once
// The board: reads the stage file once, builds a stage's tiles layer by layer with colours
// dealt in threes, keeps which tiles are free, and runs the tray when a taken tile lands.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"
#include "tile_match/rules/miru_board_rules.h"
#include "tile_match/rules/miru_run.h"
#include "tile_match/rules/miru_stage.h"

namespace mg {

class GameObject;
class MIRUItem;
class MiruHitBurst;
class RectTransform;
class Transform;
class UiImage;

class MIRUMap : public Component {
 public:
  static MIRUMap* Ins;
  static constexpr const char* kStageResource = "KORVMaps";
  static constexpr const char* kTileTemplate = "TileMatch/Tile";
  // The shown width of a tile: two cells less the gap, so that a tile half a tile up and to
  // the side in the layer above overlaps exactly the corner the cover test reads.
  static constexpr float kTileSide = 110;

  std::vector<Ref<RectTransform>> mapLayerParent;  // one per layer id, in id order
  std::string tilePrefab = kTileTemplate;
  std::vector<Ref<MiruHitBurst>> hitEffect;
  std::vector<MiruStage> stages;
  std::vector<Ref<GameObject>> itemList;
  std::vector<Ref<GameObject>> targetList;
  std::vector<MiruGrid> mapArray;
  bool isCanClick = true;
  int tileSize = 50;
  int gap = 10;

  // The tray's slots' parent; taken tiles fly into the layer above board and tray.
  Ref<Transform> targetTrans;
  Ref<RectTransform> flyLayer;
  // The tray's picture: it glows red while one more unmatched tile would lose the stage.
  Ref<UiImage> trayBase;
  // The holding row above the tray: tiles moved out of the tray wait there, in the order they
  // left it, until they are tapped back.
  Ref<Transform> holdTrans;
  std::vector<Ref<GameObject>> holdList;
  static constexpr int kMoveOutCount = 3;
  // The board is centred and scaled into this area.
  Ref<RectTransform> boardArea;
  Ref<RectTransform> boardRoot;
  // What to do when the stage file or a stage cannot be played (the scene shows an alert and
  // returns to the lobby); given the reason, already logged.
  std::function<void(const std::string&)> onBadStage;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Reads "KORVMaps" (once); false when it is missing or malformed.
  bool LoadStages();
  void StartGame(int level);
  void CreateMap(int level);
  std::vector<MiruType> GenerateBlocks(int total) const;
  // The stage in play as it stands, to be kept (the tools' part is the tool bar's).
  MiruRun CaptureRun() const;
  // Builds a kept stage again: its tiles on the board, in the tray and held, and the undo it
  // had. Nothing changes, and the answer says why, when the run does not fit the stage file.
  std::string ResumeMap(const MiruRun& run);
  void UpdateItemInteract();
  void UpdateTarget(GameObject* itemObj);

  // The tools. Each Why answers why the tool cannot act now (empty when it can), so nothing is
  // paid for a tool that would do nothing.
  std::string WhyNoMoveOut() const;
  std::string WhyNoUndo() const;
  std::string WhyNoShuffle() const;
  // Moves up to count of the oldest tray tiles (all of them when count < 0) to the holding row;
  // returns how many went.
  int MoveOut(int count);
  // The last tile taken from the board goes back to its cell, while it still waits in the tray.
  bool UndoLastTake();
  // The tiles left on the board swap colours among themselves: every colour keeps its count.
  bool ShuffleBoard();
  // A held tile tapped: it flies into the tray as a taken tile does.
  void ReturnFromHold(MIRUItem* item);
  // What a click records of a tile it takes from the board, for the undo.
  void NoteTaken(MIRUItem* item, int cellValue);
  // Whether a tile has been taken since the stage began: only then is there a run to lose.
  bool tookAny() const { return tookAny_; }
  // Flies a tile just taken (from the board or the holding row) to the first free tray slot.
  void FlyToTray(MIRUItem* item);

  // World position of tray slot index (the last slot for an index past the end).
  Vec3 SlotPosition(int index) const;
  Vec3 HoldSlotPosition(int index) const;
  // Local scale a tile takes in the tray, so that it fills a slot.
  float TrayScale() const;
  // Moves a tile just taken into the flight layer, keeping where it is on screen.
  void BeginFlight(MIRUItem* item);

 private:
  void Refuse(const std::string& why);
  void ClearBoard();
  // The stage for a level (an index past the file wraps around), checked; null when it cannot
  // be played, with the reason already given.
  const MiruStage* PlayableStage(int& level);
  // Centres and scales the stage's layout, then makes the given tiles of it (in their layer
  // parents, in the order given); null entries where no tile could be made.
  std::vector<GameObject*> PlaceTiles(const MiruStage& stage, const std::vector<MiruDealtTile>& tiles);
  void FitBoard();
  void WarnTrayFull(bool on);
  void CloseUpTray();
  void CloseUpHold();
  int HoldRoom() const;
  float ScaleFor(const Ref<Transform>& slots) const;

  struct LastTake {
    Ref<GameObject> tile;
    int cellValue = 0;
    Vec2 anchor{};
  };
  LastTake lastTake_;

  bool tookAny_ = false;
  int playedLevel_ = 0;  // the stage index the board was built from
  bool loaded_ = false;
  bool loadFailed_ = false;
  bool refused_ = false;
  bool trayWarned_ = false;
  Rect boardBounds_{};  // of the stage's tiles in the layer parents' space
  Vec2 fittedArea_{-1, -1};
};

}  // namespace mg
