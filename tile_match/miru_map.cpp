/*
 * Builds a stage's board and carries each taken tile through the flight to the tray, the match
 * check and the end of the game. A new stage runs from StartGame through CreateMap to PlaceTiles;
 * ResumeMap ends in the same PlaceTiles with tiles from a kept run. A taken tile flies by
 * FlyToTray, whose end calls UpdateTarget, and isCanClick stays false in between, so one tile
 * flies at a time. The lists itemList, targetList and holdList say where a tile is, while mapArray
 * holds the cells that decide which tiles are free; the tools must change lists and cells
 * together.
 */
#include "tile_match/miru_map.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"
#include "tile_match/miru_hit_burst.h"
#include "tile_match/miru_item.h"
#include "tile_match/miru_ui_manager.h"

namespace mg {
namespace {

// Each layer sits a little higher than the one below, so the stack reads as a stack.
constexpr float kLayerLift = 6;
// Small stages are shown larger than the tiles' own size, up to this: big enough to tap
// comfortably on a phone, small enough that a few tiles do not look blown up.
constexpr float kMaxBoardScale = 1.4f;

// Handed to the dealing rules as their source of chance. The upper bound is exclusive, as
// ShuffleBoard also relies on.
int DrawRange(int lo, int hi) { return Random::Range(lo, hi); }

// Null both for an object that is gone and for one without a MIRUItem, so callers need a single
// test.
MIRUItem* ItemOf(const Ref<GameObject>& ref) {
  GameObject* obj = ref.Get();
  return obj ? obj->GetComponent<MIRUItem>() : nullptr;
}

// Tweens are killed before the objects go, so that a flight under way does not go on moving a tile
// that is being destroyed.
void ClearChildren(Transform* parent) {
  if (!parent) return;
  const auto& kids = parent->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    KillTweensOf(*it);
    Destroy((*it)->gameObject());
  }
}

}  // namespace

MIRUMap* MIRUMap::Ins = nullptr;

void MIRUMap::Awake() { Ins = this; }

// Cleared only while it still points here: a newer map may have set Ins in its Awake before this
// one is destroyed.
void MIRUMap::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

void MIRUMap::Start() { LoadStages(); }

// Success and failure are both remembered, so a failed read is not tried again and callers may ask
// as often as they like. Start and PlayableStage both come here, in either order.
bool MIRUMap::LoadStages() {
  if (loaded_) return true;
  if (loadFailed_) return false;
  std::optional<std::string> text = Resources::LoadText(kStageResource);
  std::string why;
  std::optional<std::vector<MiruStage>> parsed;
  if (!text) why = "the file is missing";
  else if (!(parsed = ParseStages(*text, &why))) why = "the file is malformed: " + why;
  else if (parsed->empty()) why = "the file holds no stage";
  // An empty reason means the text was found, parsed and holds at least one stage, so parsed can
  // be dereferenced below.
  if (!why.empty()) {
    loadFailed_ = true;
    Refuse(std::string("tile match: cannot read the stages \"") + kStageResource + "\": " + why);
    return false;
  }
  stages = std::move(*parsed);
  loaded_ = true;
  Log("stages length: " + std::to_string(stages.size()));
  return true;
}

// Logs every reason but calls onBadStage only for the first, since refused_ is not reset: a second
// bad stage raises no second alert.
void MIRUMap::Refuse(const std::string& why) {
  LogError(why);
  if (refused_) return;
  refused_ = true;
  if (onBadStage) onBadStage(why);
}

// Board tiles hang under the layer parents; flying, tray and held tiles hang under flyLayer, so
// both are emptied. isCanClick is set again by hand because a flight cut short here never reaches
// UpdateTarget, which would have done it. mapArray is left for the caller to rebuild.
void MIRUMap::ClearBoard() {
  for (const Ref<RectTransform>& parent : mapLayerParent) ClearChildren(parent.Get());
  ClearChildren(flyLayer.Get());
  itemList.clear();
  targetList.clear();
  holdList.clear();
  lastTake_ = {};
  tookAny_ = false;
  isCanClick = true;
  WarnTrayFull(false);
}

void MIRUMap::StartGame(int level) {
  ClearBoard();
  CreateMap(level);
}

// Changes level in place when it wraps. With 5 stages, level 7 becomes 2 and level -1 becomes (-1
// + 5) % 5 = 4. The division is sound because LoadStages refuses a file with no stage.
const MiruStage* MIRUMap::PlayableStage(int& level) {
  if (!LoadStages()) return nullptr;
  if (level < 0 || level >= static_cast<int>(stages.size())) {
    int wrapped = ((level % static_cast<int>(stages.size())) + static_cast<int>(stages.size())) % static_cast<int>(stages.size());
    LogError("tile match: no stage " + std::to_string(level) + " among " + std::to_string(stages.size()) +
             "; playing stage " + std::to_string(wrapped));
    level = wrapped;
  }
  const MiruStage& stage = stages[static_cast<size_t>(level)];
  // The check is told how many layer parents there are; PlaceTiles indexes that list by tile id
  // without a range test of its own.
  std::string problem = CheckStage(stage, static_cast<int>(mapLayerParent.size()));
  if (!problem.empty()) {
    Refuse("tile match: stage " + std::to_string(level) + " refused: " + problem);
    return nullptr;
  }
  return &stage;
}

// The old grids go first, so a refused stage leaves no cells behind.
void MIRUMap::CreateMap(int level) {
  mapArray.clear();
  const MiruStage* stage = PlayableStage(level);
  if (!stage) return;
  // This is the index after wrapping, so CaptureRun finds the stage that was really built.
  playedLevel_ = level;
  int total = CountTiles(*stage);
  // Still winnable (the board empties with the strays left in the tray), but one or two
  // colours never come to three, which a stage maker wants to hear of.
  if (total % 3 != 0)
    Log("tile match: stage " + std::to_string(level) + " holds " + std::to_string(total) +
        " tiles, not a multiple of 3; one or two of them will find no match");
  // The grids must stand before the tiles are made, because Init asks mapArray whether its tile is
  // free.
  mapArray = BuildGrids(*stage);
  for (GameObject* obj : PlaceTiles(*stage, DealStage(*stage, DrawRange)))
    if (obj) itemList.emplace_back(obj);
  UpdateItemInteract();
}

// The result matches the input index by index, which ResumeMap needs to find its tiles again; a
// tile that could not be made leaves a null in its place.
std::vector<GameObject*> MIRUMap::PlaceTiles(const MiruStage& stage, const std::vector<MiruDealtTile>& tiles) {
  auto anchorOf = [&](int layerIndex, int x, int y) {
    const MiruLayer& layer = stage.layers[static_cast<size_t>(layerIndex)];
    MiruCellPos p = TilePosition(x, y, layer.width, layer.height, tileSize, gap);
    return Vec2{static_cast<float>(p.x), static_cast<float>(p.y)};
  };

  // Centre the stage: every cell of every layer, with the lift of its layer, whether or not
  // its tile is still there, so a stage resumed stands where it stood.
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  // The corners start inside out, so the first filled cell sets both of them.
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (size_t l = 0; l < stage.layers.size(); ++l) {
    const MiruLayer& layer = stage.layers[l];
    // Cells run row by row: in a layer 7 wide, index 16 is x = 2, y = 2. The second bound ignores
    // data beyond width times height.
    for (size_t i = 0; i < layer.data.size() && i < static_cast<size_t>(layer.width * layer.height); ++i) {
      if (layer.data[i] == 0) continue;
      Vec2 p = anchorOf(static_cast<int>(l), static_cast<int>(i) % layer.width, static_cast<int>(i) / layer.width) +
               Vec2{0, kLayerLift * static_cast<float>(l)};
      // Half a side is added around the anchor so the bounds reach the tiles' edges: a lone tile
      // at (0, 0) in layer 0 gives -55 to 55, a width of 110.
      lo = {std::min(lo.x, p.x - kTileSide / 2), std::min(lo.y, p.y - kTileSide / 2)};
      hi = {std::max(hi.x, p.x + kTileSide / 2), std::max(hi.y, p.y + kTileSide / 2)};
    }
  }
  boardBounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  Vec2 centre{boardBounds_.x + boardBounds_.width / 2, boardBounds_.y + boardBounds_.height / 2};
  // The lift and the centring go on the parents, so tile anchors stay free of both and the undo
  // can reuse them. With the centre at (30, 40), layer 2 is set at (0, 12) - (30, 40) = (-30,
  // -28).
  for (size_t i = 0; i < mapLayerParent.size(); ++i)
    if (RectTransform* parent = mapLayerParent[i].Get())
      parent->SetAnchoredPosition(Vec2{0, kLayerLift * static_cast<float>(i)} - centre);
  // No real area has this size, so FitBoard works out the scale again for the new bounds even when
  // the window has not changed.
  fittedArea_ = {-1, -1};
  FitBoard();

  Engine::BuildScope scope;
  std::vector<GameObject*> made(tiles.size(), nullptr);
  for (size_t k = 0; k < tiles.size(); ++k) {
    const MiruDealtTile& tile = tiles[k];
    // Ids count from 1 and the parents from 0.
    RectTransform* parent = mapLayerParent[static_cast<size_t>(tile.id - 1)].Get();
    if (!parent) continue;
    GameObject* obj = Resources::Instantiate(tilePrefab, parent);
    if (!obj) {
      LogError(std::string("tile match: no tile template \"") + tilePrefab + "\"");
      // The same template serves the remaining tiles, so one error is logged and their entries
      // stay null.
      break;
    }
    obj->SetActive(true);
    obj->name = "item_" + std::to_string(tile.id) + "_" + std::to_string(tile.x) + "_" + std::to_string(tile.y);
    if (auto* rt = GetRectTransform(obj->transform())) rt->SetAnchoredPosition(anchorOf(tile.layer, tile.x, tile.y));
    auto* item = obj->GetComponent<MIRUItem>();
    if (item) {
      item->targetTrans = targetTrans;
      item->Init(tile.x, tile.y, tile.layer, tile.type);
    }
    made[k] = obj;
  }
  return made;
}

// A tile flying from the board stays in itemList until it lands, so a run captured then keeps it
// as a board tile.
MiruRun MIRUMap::CaptureRun() const {
  MiruRun run;
  run.level = playedLevel_;
  if (playedLevel_ >= 0 && playedLevel_ < static_cast<int>(stages.size()))
    run.stageSign = MiruStageSign(stages[static_cast<size_t>(playedLevel_)]);
  auto put = [](const std::vector<Ref<GameObject>>& from, std::vector<MiruKeptTile>& to) {
    for (const Ref<GameObject>& ref : from)
      if (MIRUItem* item = ItemOf(ref)) to.push_back({item->layer, item->x, item->y, item->itemType});
  };
  put(itemList, run.board);
  put(targetList, run.tray);
  put(holdList, run.hold);
  // The undo is kept as a position in the tray; a last tile that has been matched or moved out is
  // not found there and leaves none.
  if (lastTake_.tile) {
    auto it = std::find(targetList.begin(), targetList.end(), lastTake_.tile);
    if (it != targetList.end()) run.undo = static_cast<int>(it - targetList.begin());
  }
  return run;
}

std::string MIRUMap::ResumeMap(const MiruRun& run) {
  // Everything is checked before the board is touched.
  if (!LoadStages()) return "the stage file cannot be read";
  if (run.level >= static_cast<int>(stages.size())) return "there is no stage " + std::to_string(run.level);
  const MiruStage& stage = stages[static_cast<size_t>(run.level)];
  if (std::string problem = CheckStage(stage, static_cast<int>(mapLayerParent.size())); !problem.empty())
    return "the stage is refused: " + problem;
  if (std::string misfit = CheckRunFits(run, stage); !misfit.empty()) return misfit;
  // A missing row counts as no room, so a run with held tiles is then turned down.
  Transform* row = holdTrans.Get();
  if (static_cast<int>(run.hold.size()) > (row ? row->childCount() : 0)) return "more tiles are held than the row has room for";

  ClearBoard();
  playedLevel_ = run.level;
  // Only the cells of the tiles still on the board hold their value.
  const std::vector<MiruGrid> cells = BuildGrids(stage);
  mapArray.clear();
  for (const MiruGrid& grid : cells) mapArray.emplace_back(grid.width(), grid.height());
  // A kept tile records its layer, cell and colour but not the cell's value, which is therefore
  // read from the stage.
  for (const MiruKeptTile& t : run.board) mapArray[static_cast<size_t>(t.layer)].Set(t.x, t.y, cells[static_cast<size_t>(t.layer)].At(t.x, t.y));
  // The kept tiles (board, tray, held, in that order) are made in file order, the order a new
  // board makes them in.
  std::vector<MiruDealtTile> tiles;
  for (const std::vector<MiruKeptTile>* kept : {&run.board, &run.tray, &run.hold})
    for (const MiruKeptTile& t : *kept) tiles.push_back({t.layer, t.layer + 1, t.x, t.y, t.type});
  // Sorts indices rather than tiles, so that the way back to the kept order is not lost.
  std::vector<size_t> order(tiles.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const MiruDealtTile &p = tiles[a], &q = tiles[b];
    return std::tie(p.layer, p.y, p.x) < std::tie(q.layer, q.y, q.x);
  });
  std::vector<MiruDealtTile> sorted;
  for (size_t i : order) sorted.push_back(tiles[i]);
  std::vector<GameObject*> made = PlaceTiles(stage, sorted);
  // Undoes the sort: if order is {2, 0, 1}, made[0] is kept tile 2 and goes to byKept[2].
  std::vector<GameObject*> byKept(tiles.size(), nullptr);
  for (size_t k = 0; k < order.size(); ++k) byKept[order[k]] = made[k];

  // Runs on through board, tray and held tiles without restarting, and steps past tiles that could
  // not be made, so it stays in line with byKept.
  size_t next = 0;
  for (size_t i = 0; i < run.board.size(); ++i, ++next)
    if (GameObject* obj = byKept[next]) itemList.emplace_back(obj);
  for (auto [list, held] : {std::pair{&targetList, false}, std::pair{&holdList, true}}) {
    size_t count = held ? run.hold.size() : run.tray.size();
    for (size_t i = 0; i < count; ++i, ++next) {
      GameObject* obj = byKept[next];
      MIRUItem* item = obj ? obj->GetComponent<MIRUItem>() : nullptr;
      if (!item) continue;
      // The tile is marked as taken and moved to the flight layer, where landed tiles rest. Its
      // place and scale come from the last FitBoard below.
      item->RestoreTaken(held);
      BeginFlight(item);
      list->emplace_back(obj);
    }
  }
  if (run.undo >= 0 && run.undo < static_cast<int>(targetList.size())) {
    const MiruKeptTile& t = run.tray[static_cast<size_t>(run.undo)];
    const MiruLayer& layer = stage.layers[static_cast<size_t>(t.layer)];
    // The anchor is computed anew as in PlaceTiles, because the tile already hangs under the
    // flight layer and its own anchor no longer speaks of the board.
    MiruCellPos p = TilePosition(t.x, t.y, layer.width, layer.height, tileSize, gap);
    lastTake_ = {targetList[static_cast<size_t>(run.undo)], cells[static_cast<size_t>(t.layer)].At(t.x, t.y),
                 {static_cast<float>(p.x), static_cast<float>(p.y)}};
  }
  // ClearBoard had reset this; a resumed stage counts as begun even if its tray is empty.
  tookAny_ = true;
  UpdateItemInteract();
  WarnTrayFull(static_cast<int>(targetList.size()) == kMiruTrayLimit);
  // The tray and the holding row are filled now: put their tiles in place.
  fittedArea_ = {-1, -1};
  FitBoard();
  return {};
}

// The mg:: is needed, since the member's name hides the free function inside the class.
std::vector<MiruType> MIRUMap::GenerateBlocks(int total) const { return mg::GenerateBlocks(total, DrawRange); }

// Must follow every change to mapArray, as a cell filled or emptied can cover or free tiles in the
// layer below. A tile already in flight ignores the call.
void MIRUMap::UpdateItemInteract() {
  for (const Ref<GameObject>& ref : itemList)
    if (MIRUItem* item = ItemOf(ref)) item->UpdateBtnInteract();
}

// Runs when a flight ends. The order matters: the lists are updated first, then the tray is
// resolved, then clicks are allowed again, and only then is the result acted on.
void MIRUMap::UpdateTarget(GameObject* itemObj) {
  if (!itemObj) return;
  targetList.emplace_back(itemObj);
  // Dead references go too, since an empty itemList is part of the test for a win.
  std::erase_if(itemList, [itemObj](const Ref<GameObject>& r) { return r.Get() == itemObj || !r.Get(); });

  std::vector<MiruType> tray;
  for (const Ref<GameObject>& ref : targetList) {
    MIRUItem* item = ItemOf(ref);
    tray.push_back(item ? item->itemType : MiruType::red);
  }
  // Tiles waiting in the holding row are still to be matched: the stage is won once they too
  // have gone.
  MiruTrayOutcome outcome = ResolveTray(tray, itemList.empty() && holdList.empty());
  if (!outcome.vanished.empty()) {
    // The sparkle rises where the third tile landed.
    Vec3 at = itemObj->transform()->position();
    for (const Ref<MiruHitBurst>& effect : hitEffect)
      if (MiruHitBurst* burst = effect.Get()) {
        burst->transform()->SetPosition(at);
        burst->Play();
      }
    if (MIRUUIManager::Ins) MIRUUIManager::Ins->PlayHit();
    // The references are copied out first because each erase shifts the later indices: with 0 and
    // 1 vanishing, removing 0 moves the second tile to 0.
    std::vector<Ref<GameObject>> gone;
    for (int index : outcome.vanished) gone.push_back(targetList[static_cast<size_t>(index)]);
    for (const Ref<GameObject>& ref : gone) {
      std::erase(targetList, ref);
      if (GameObject* obj = ref.Get()) {
        // The tile leaves the list at once, so the others close up while it shrinks; its
        // destruction waits the same 0.2 seconds.
        DOScale(obj->transform(), 0.0f, 0.2f);
        Destroy(obj, 0.2f);
      }
    }
  }
  isCanClick = true;
  if (outcome.lost) {
    Log("Game Over 输");
    if (MIRUUIManager::Ins) MIRUUIManager::Ins->GameOver(false);
    return;
  }
  CloseUpTray();
  if (outcome.won) {
    WarnTrayFull(false);
    Log("Game Over 赢");
    if (MIRUUIManager::Ins) MIRUUIManager::Ins->GameOver(true);
    return;
  }
  // Reached only when the stage goes on, with the lists already settled; a lost or won stage
  // returns before it.
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->KeepRun();
}

// With 7 slots, index 9 gives slot 6 and a negative index gives slot 0. Without slots the answer
// is the map's own position.
Vec3 MIRUMap::SlotPosition(int index) const {
  Transform* tray = targetTrans.Get();
  if (!tray || tray->childCount() == 0) return transform()->position();
  index = std::clamp(index, 0, tray->childCount() - 1);
  return tray->GetChild(index)->position();
}

// Falls back to the tray's slot of the same index when there is no holding row.
Vec3 MIRUMap::HoldSlotPosition(int index) const {
  Transform* row = holdTrans.Get();
  if (!row || row->childCount() == 0) return SlotPosition(index);
  index = std::clamp(index, 0, row->childCount() - 1);
  return row->GetChild(index)->position();
}

float MIRUMap::TrayScale() const { return ScaleFor(targetTrans); }

// The first slot stands for the whole row. Without a slot or a flight layer the answer is 1, the
// tile's own size.
float MIRUMap::ScaleFor(const Ref<Transform>& slots) const {
  Transform* tray = slots.Get();
  RectTransform* slot = tray && tray->childCount() > 0 ? GetRectTransform(tray->GetChild(0)) : nullptr;
  RectTransform* layer = flyLayer.Get();
  if (!slot || !layer) return 1;
  // The slot's side in the flight layer's units.
  float slotWorld = slot->WorldRect().width;
  // Dividing by the layer's overall scale takes the canvas scale out: a slot 176 wide in the world
  // under a layer scaled by 2 gives 176 / 2 / 110 = 0.8.
  float layerScale = layer->lossyScale().x;
  return layerScale > 0 ? slotWorld / layerScale / kTileSide : 1;
}

void MIRUMap::BeginFlight(MIRUItem* item) {
  if (!item || !flyLayer) return;
  item->transform()->SetParent(flyLayer.Get(), true);
}

// A repeated call with the same value does nothing, so CloseUpTray can call it after each change
// without restarting the glow. The running tween is killed before the colour is reset, or it would
// paint over the white.
void MIRUMap::WarnTrayFull(bool on) {
  UiImage* base = trayBase.Get();
  if (!base || on == trayWarned_) return;
  trayWarned_ = on;
  KillTweensOf(base);
  base->color = Color::White();
  if (on) DOColor(base, Color{1, 0.55f, 0.5f, 1}, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// Catches a change of window size; on other frames FitBoard stops at its size comparison.
void MIRUMap::LateUpdate() { FitBoard(); }

void MIRUMap::FitBoard() {
  RectTransform* area = boardArea.Get();
  RectTransform* root = boardRoot.Get();
  // The bounds are empty until a stage has been placed, and the divisions below need them filled.
  if (!area || !root || boardBounds_.width <= 0) return;
  Vec2 size = area->size();
  if (size == fittedArea_) return;
  fittedArea_ = size;
  // The tightest limit wins. Bounds of 500 by 400 in an area of 600 by 800 allow 1.2 and 2, so the
  // scale is 1.2; a much smaller stage stops at 1.4.
  float scale = std::min({kMaxBoardScale, size.x / boardBounds_.width, size.y / boardBounds_.height});
  root->SetLocalScale({scale, scale, 1});
  // A new window size moves the tray and the holding row: the tiles resting there follow at once.
  for (size_t k = 0; k < targetList.size(); ++k) {
    GameObject* obj = targetList[k].Get();
    // A tile in mid-tween is left alone, as setting its place here would fight the tween.
    if (!obj || IsTweening(obj->transform())) continue;
    obj->transform()->SetPosition(SlotPosition(static_cast<int>(k)));
    obj->transform()->SetLocalScale({TrayScale(), TrayScale(), 1});
  }
  for (size_t k = 0; k < holdList.size(); ++k) {
    GameObject* obj = holdList[k].Get();
    if (!obj || IsTweening(obj->transform())) continue;
    obj->transform()->SetPosition(HoldSlotPosition(static_cast<int>(k)));
    float held = ScaleFor(holdTrans);
    obj->transform()->SetLocalScale({held, held, 1});
  }
}

// Sends each tile to the slot of its list index and renews the warning from the count, so it
// belongs after any change to targetList.
void MIRUMap::CloseUpTray() {
  for (size_t k = 0; k < targetList.size(); ++k)
    if (MIRUItem* item = ItemOf(targetList[k])) item->MoveToTarget(static_cast<int>(k));
  WarnTrayFull(static_cast<int>(targetList.size()) == kMiruTrayLimit);
}

void MIRUMap::CloseUpHold() {
  for (size_t k = 0; k < holdList.size(); ++k)
    if (GameObject* obj = holdList[k].Get()) DOMove(obj->transform(), HoldSlotPosition(static_cast<int>(k)), MIRUItem::kCloseUpSeconds);
}

// Must be called before the tile moves to the flight layer, while its anchor is still measured in
// its layer parent. Each call replaces the last record, so the undo reaches one step back.
void MIRUMap::NoteTaken(MIRUItem* item, int cellValue) {
  auto* rt = item ? GetRectTransform(item->transform()) : nullptr;
  tookAny_ = true;
  lastTake_ = rt ? LastTake{Ref<GameObject>(item->gameObject()), cellValue, rt->anchoredPosition()} : LastTake{};
}

void MIRUMap::FlyToTray(MIRUItem* item) {
  if (!item) return;
  isCanClick = false;
  // The tile joins targetList only on landing, so the current size is the first free slot;
  // blocking clicks keeps a second tile from aiming at the same one.
  int slot = static_cast<int>(targetList.size());
  Transform* t = item->transform();
  BeginFlight(item);
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->PlayFly();
  Ref<GameObject> self(item->gameObject());
  // The callback holds a Ref, not a pointer, because the board may be cleared before the tile
  // lands.
  DOMove(t, SlotPosition(slot), MIRUItem::kFlySeconds).OnComplete([self] {
    GameObject* obj = self.Get();
    if (obj && !obj->IsDestroyRequested() && MIRUMap::Ins) MIRUMap::Ins->UpdateTarget(obj);
  });
  DOScale(t, TrayScale(), MIRUItem::kFlySeconds);
}

int MIRUMap::HoldRoom() const {
  Transform* row = holdTrans.Get();
  return row ? row->childCount() - static_cast<int>(holdList.size()) : 0;
}

// Gives the first reason that applies: a tile is still flying, the tray is empty, or the holding
// row is full. A missing row has no room and so counts as full.
std::string MIRUMap::WhyNoMoveOut() const {
  if (!isCanClick) return "请等方块落下";
  if (targetList.empty()) return "槽位里还没有方块";
  if (HoldRoom() <= 0) return "上方暂存区已满";
  return {};
}

// Being the last tile taken is not enough: a tile that was matched or moved out has left
// targetList and cannot be undone.
std::string MIRUMap::WhyNoUndo() const {
  if (!isCanClick) return "请等方块落下";
  GameObject* tile = lastTake_.tile.Get();
  bool waiting = tile && std::find(targetList.begin(), targetList.end(), lastTake_.tile) != targetList.end();
  if (!waiting) return "没有可以撤回的方块";
  return {};
}

std::string MIRUMap::WhyNoShuffle() const {
  if (!isCanClick) return "请等方块落下";
  if (itemList.size() < 2) return "棋盘上的方块太少了";
  return {};
}

int MIRUMap::MoveOut(int count) {
  if (!WhyNoMoveOut().empty()) return 0;
  // With 3 asked for, 5 in the tray and room for 2, two tiles move; a negative count asks for the
  // whole tray, still limited by the room.
  int moving = std::min({count < 0 ? static_cast<int>(targetList.size()) : count, static_cast<int>(targetList.size()),
                         HoldRoom()});
  float scale = ScaleFor(holdTrans);
  for (int k = 0; k < moving; ++k) {
    Ref<GameObject> ref = targetList.front();
    targetList.erase(targetList.begin());
    MIRUItem* item = ItemOf(ref);
    if (!item) continue;
    item->Hold();
    int slot = static_cast<int>(holdList.size());
    holdList.push_back(ref);
    // A close-up move may still be running and would pull against the new one.
    KillTweensOf(item->transform());
    DOMove(item->transform(), HoldSlotPosition(slot), MIRUItem::kFlySeconds);
    DOScale(item->transform(), scale, MIRUItem::kFlySeconds);
  }
  CloseUpTray();
  return moving;
}

bool MIRUMap::UndoLastTake() {
  if (!WhyNoUndo().empty()) return false;
  GameObject* obj = lastTake_.tile.Get();
  MIRUItem* item = obj->GetComponent<MIRUItem>();
  RectTransform* parent = item && item->layer >= 0 && item->layer < static_cast<int>(mapLayerParent.size())
                              ? mapLayerParent[static_cast<size_t>(item->layer)].Get()
                              : nullptr;
  // The last test before anything changes, so a refused undo leaves lists and cells as they were.
  // A null parent also covers a null item.
  if (!parent || item->layer >= static_cast<int>(mapArray.size())) return false;
  std::erase(targetList, lastTake_.tile);
  // The cell is filled before ReturnToBoard, which reads mapArray to set the button.
  mapArray[static_cast<size_t>(item->layer)].Set(item->x, item->y, lastTake_.cellValue);
  item->ReturnToBoard();
  KillTweensOf(obj->transform());
  // The tile keeps its place on screen while changing parent, then glides to the anchor, which is
  // measured in that parent's space.
  obj->transform()->SetParent(parent, true);
  if (auto* rt = GetRectTransform(obj->transform())) DOAnchorPos(rt, lastTake_.anchor, MIRUItem::kFlySeconds);
  DOScale(obj->transform(), 1.0f, MIRUItem::kFlySeconds);
  itemList.push_back(lastTake_.tile);
  // Forgetting the tile makes a second undo in a row refuse.
  lastTake_ = {};
  UpdateItemInteract();
  CloseUpTray();
  return true;
}

bool MIRUMap::ShuffleBoard() {
  if (!WhyNoShuffle().empty()) return false;
  std::vector<MIRUItem*> tiles;
  std::vector<MiruType> colours;
  for (const Ref<GameObject>& ref : itemList)
    if (MIRUItem* item = ItemOf(ref)) {
      tiles.push_back(item);
      colours.push_back(item->itemType);
    }
  // Each step swaps the last undecided colour with one at or before it: with four colours, i = 3
  // draws from 0 to 3, then i = 2 from 0 to 2.
  for (int i = static_cast<int>(colours.size()) - 1; i > 0; --i)
    std::swap(colours[static_cast<size_t>(i)], colours[static_cast<size_t>(Random::Range(0, i + 1))]);
  for (size_t i = 0; i < tiles.size(); ++i) {
    MIRUItem* item = tiles[i];
    // Init gets the tile's own cell back, so only its colour and picture change; no tile moves and
    // mapArray stays as it is.
    item->Init(item->x, item->y, item->layer, colours[i]);
  }
  return true;
}

// A tile not found in holdList is ignored. It leaves that list before CloseUpHold, so the others
// slide into the gap, and LeaveHold switches its button off before the flight.
void MIRUMap::ReturnFromHold(MIRUItem* item) {
  if (!item || !isCanClick) return;
  auto it = std::find_if(holdList.begin(), holdList.end(), [item](const Ref<GameObject>& r) { return r.Get() == item->gameObject(); });
  if (it == holdList.end()) return;
  holdList.erase(it);
  // The undo is for a tile taken from the board; this one came from the holding row.
  lastTake_ = {};
  item->LeaveHold();
  CloseUpHold();
  FlyToTray(item);
}

}  // namespace mg
