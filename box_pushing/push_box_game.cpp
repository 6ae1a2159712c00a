#include "box_pushing/push_box_game.h"

#include <cmath>
#include <deque>
#include <set>

#include "box_pushing/box.h"
#include "box_pushing/data_config.h"
#include "box_pushing/joystick.h"
#include "box_pushing/level_select_popup.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/number_text.h"
#include "box_pushing/push_box_art.h"
#include "box_pushing/push_box_main.h"
#include "box_pushing/role.h"
#include "box_pushing/sort_tool.h"
#include "box_pushing/unit_base.h"
#include "box_pushing/window_tween.h"
#include "host_bridge/adsdk.h"
#include "lobby/game_rewards.h"
#include "lobby/popup_host.h"
#include "lobby/settings_popup.h"
#include "lobby/sound_settings.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/input.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "lobby/first_play_tip.h"

namespace mg::pushbox {
namespace {

constexpr const char* kLevelBrokenText = "关卡数据读取失败，请稍后重试。";
constexpr const char* kRestartQuestion = "重新开始本关吗？";
constexpr const char* kNoSolutionText = "此局面无解，请撤销或重来";
constexpr const char* kHintTooHardText = "暂时算不出提示，试试撤销几步";
constexpr const char* kHintText = "提示";
constexpr const char* kHintThinkingText = "思考中";
// A box that can never reach a target turns this colour.
constexpr Color kDeadBoxTint = Color::Rgb(0xff8a80);
// The walk to the push: a dark amber that stands out on the cream floor (white dots did not).
constexpr Color kHintTrailColor = Color::Rgb(0xe59400, 0.9f);
// Above the units and the floor, so the hint reads over the board.
constexpr int kHintSortingOrder = 30000;

std::string Title(int level) { return "第" + std::to_string(level) + "关"; }

Vec2i Cell(Vec3 tile) { return {static_cast<int>(tile.x), static_cast<int>(tile.y)}; }

}  // namespace

void PushBoxGame::Awake() { ShowControls(DataConfig::ins().controlMode != 2); }

void PushBoxGame::ShowControls(bool show) {
  _controlsShown = show;
  CanvasGroup* cg = _uiCG.Get();
  if (!cg) return;
  // Hidden controls must not answer taps either: an invisible arrow would steer the role.
  cg->alpha = show ? 1.0f : 0.0f;
  cg->interactable = show;
  cg->blocksRaycasts = show;
}

void PushBoxGame::OnEnable() {
  if (ADSDK* sdk = ADSDK::Ins) sdk->ShowBanner();
}

void PushBoxGame::OnDisable() {
  ClearHint();
  if (ADSDK* sdk = ADSDK::Ins) sdk->HideBanner();
}

void PushBoxGame::Start() {
  if (!StartLevel()) {
    FailLevel();
    return;
  }
  // The stage is also built behind the lobby at start; the tip waits until the player enters.
  if (PushBoxMain::Ins && PushBoxMain::Ins->IsPlaying())
    ShowFirstPlayTip("tips.box_pushing", "拖动摇杆或点方向键行走，把箱子推到目标上", Icon::ArrowDown);
}

bool PushBoxGame::StartLevel() {
  DataConfig& config = DataConfig::ins();
  config.recordStack.clear();
  _unitList.clear();
  _dynamicUnitList.clear();
  const int levelId = config.selectedLevel;
  _lv = std::make_unique<LevelModel>(levelId);
  if (!_lv->ok()) return false;
  _deadCells = std::make_unique<DeadCells>(*_lv);
  _steps = 0;
  _stepsAtPush.clear();
  CountersChanged();

  _building = true;
  SortTool<UnitBase*> targetSort;
  for (const AUnitVO& t : _lv->targets) {
    if (UnitBase* unit = AddUnit(targetPrefab, t.x, t.y, false))
      targetSort.AddItem(static_cast<int>(unit->GetSortValue() * 100), unit);
  }
  std::vector<UnitBase*> targets = targetSort.Sort(true);
  for (size_t i = 0; i < targets.size(); ++i) targets[i]->SetSortValue(static_cast<int>(i) + 1);

  const WallExtent walls = MeasureWalls(_lv->blocks);
  minX = walls.minX;
  minY = walls.minY;
  maxX = walls.maxX;
  maxY = walls.maxY;
  for (const AUnitVO& b : _lv->blocks) AddUnit(blockPrefab, b.x, b.y, true);
  _lv->mapWidth = maxX - minX + 1;
  _lv->mapHeight = maxY - minY + 1;

  for (const AUnitVO& b : _lv->boxes) {
    auto* box = dynamic_cast<Box*>(AddUnit(boxPrefab, b.x, b.y, true));
    if (!box) continue;
    box->onBoxOnTileHandler = [this](Box* which, Vec3 tile) { return OnBoxOnTileHandler(which, tile); };
    box->SetTile(b.x, b.y);
  }
  for (const AUnitVO& r : _lv->roles) {
    auto* role = dynamic_cast<Role*>(AddUnit(rolePrefab, r.x, r.y, true));
    if (!role) continue;
    _role = role;
    role->SetTile(r.x, r.y);
  }
  if (!_role) {
    LogError("pushbox: level " + std::to_string(levelId) + ": the role template " + rolePrefab + " made no role");
    return false;
  }
  AddFloor();
  _building = false;

  Frame();
  if (Joystick* stick = _stick.Get()) {
    stick->camera = config.mainCamera;
    stick->onStickValueChange = [this](Vec2 value) { OnStickValueChange(value); };
  }
  _role->checkMoveEnableHandler = [this](Vec3 start, Vec3 end, EDir dir) {
    return CheckMoveEnableHandler(start, end, dir);
  };
  if (config.save) config.save->SetLastLevel(levelId);
  if (Text* title = titleText.Get()) title->text = Title(levelId);
  if (GameObject* share = shareBtnObj.Get()) share->SetActive(false);
  // Boxes are checked as they are made; a level whose boxes all start on targets is only
  // judged once every box exists.
  CheckLevelPass();
  return true;
}

void PushBoxGame::FailLevel() {
  // Nothing of a broken level is built.
  for (Ref<UnitBase>& u : _unitList)
    if (UnitBase* unit = u.Get()) Destroy(unit->gameObject());
  _unitList.clear();
  _dynamicUnitList.clear();
  _role.Reset();
  _building = false;
  DataConfig& config = DataConfig::ins();
  const int failed = config.selectedLevel;
  if (Text* title = titleText.Get()) title->text = Title(failed);
  PushBoxMain* host = PushBoxMain::Ins;
  // The stage built behind the lobby at start-up stays empty; the player hears of the fault
  // when they enter the level.
  if (host && !host->IsPlaying()) return;
  // The level to go on with: the save must not keep pointing at one that cannot be read, or
  // every later entry from the lobby would end here again.
  const int next = NextReadableLevel(failed);
  if (next > 0 && config.save) config.save->SetLastLevel(next);
  MsgBox* box = host ? host->msgBox.Get() : nullptr;
  if (!box) {
    if (host) host->BackLobby();
    return;
  }
  auto back = [] {
    if (PushBoxMain::Ins) PushBoxMain::Ins->BackLobby();
  };
  if (next <= 0) {
    box->Show(kLevelBrokenText, "确定", "取消", back, back, ui::ButtonRole::Home);
    return;
  }
  auto goOn = [next] {
    if (PushBoxMain::Ins) PushBoxMain::Ins->EnterLevel(next);
  };
  box->Show(kLevelBrokenText, "下一关", "返回", goOn, back, ui::ButtonRole::Main, ui::ButtonRole::Home);
}

int PushBoxGame::NextReadableLevel(int failed) {
  for (int i = 1; i < Define::LEVEL_AMOUNT; ++i) {
    const int lv = (failed - 1 + i) % Define::LEVEL_AMOUNT + 1;
    if (!Resources::Exists(LevelModel::ResourcePath(lv))) continue;
    if (LevelModel(lv).ok()) return lv;
  }
  return 0;
}

UnitBase* PushBoxGame::AddUnit(const std::string& prefab, uint16_t tileX, uint16_t tileY, bool add2List) {
  GameObject* obj = Resources::Instantiate(prefab, _elements.Get());
  UnitBase* unit = obj ? obj->GetComponent<UnitBase>() : nullptr;
  if (!unit) {
    LogError("pushbox: unit template " + prefab + " is missing or has no unit");
    if (obj) Destroy(obj);
    return nullptr;
  }
  unit->SetTile(tileX, tileY);
  if (add2List) _unitList.emplace_back(unit);
  if (unit->UnitType() == EUnitType::ROLE || unit->UnitType() == EUnitType::BOX) _dynamicUnitList.emplace_back(unit);
  return unit;
}

void PushBoxGame::AddFloor() {
  // Floor tiles under every cell the role can reach, found by a flood from its start.
  if (floorPrefab.empty() || !_role) return;
  const Vec2i start = _role->TileCell();
  std::set<std::pair<int, int>> seen{{start.x, start.y}};
  std::deque<Vec2i> open{start};
  while (!open.empty()) {
    const Vec2i c = open.front();
    open.pop_front();
    if (GameObject* tile = Resources::Instantiate(floorPrefab, _elements.Get()))
      tile->transform()->SetLocalPosition(TileToLocal(Vec3(static_cast<float>(c.x), static_cast<float>(c.y), 0)));
    for (EDir d : {EDir::UP, EDir::DOWN, EDir::LEFT, EDir::RIGHT}) {
      const Vec2i n{c.x + DirStep(d).x, c.y + DirStep(d).y};
      if (n.x < minX || n.x > maxX || n.y < minY || n.y > maxY) continue;
      if (IsWallCell(*_lv, n) || !seen.insert({n.x, n.y}).second) continue;
      open.push_back(n);
    }
  }
}

void PushBoxGame::Frame() {
  const int sw = Screen::width();
  const int sh = Screen::height();
  _framedFor = {sw, sh};
  const float aspect = sh > 0 ? static_cast<float>(sw) / static_cast<float>(sh) : kFramingAspect;
  const Framing f = FrameLevel(extent(), aspect);
  if (Camera* cam = DataConfig::ins().mainCamera.Get()) cam->orthographicSize = f.cameraOrthographicSize;
  Log("offX:" + NumberText(f.elementsOffset.x) + " offY:" + NumberText(f.elementsOffset.y) +
      " _lv.mapWidth:" + std::to_string(_lv->mapWidth) + " _lv.mapHeight:" + std::to_string(_lv->mapHeight) +
      " minX:" + std::to_string(minX) + " minY:" + std::to_string(minY) + " maxX:" + std::to_string(maxX) +
      " maxY:" + std::to_string(maxY));
  if (Transform* e = _elements.Get()) e->SetLocalPosition(Vec3(f.elementsOffset.x, f.elementsOffset.y, 0));
  if (Transform* m = _mapcontext.Get()) m->SetLocalPosition(Vec3(f.mapContextX, 0, 0));
}

std::vector<UnitView> PushBoxGame::Views() const {
  std::vector<UnitView> views;
  views.reserve(_dynamicUnitList.size());
  for (const Ref<UnitBase>& ref : _dynamicUnitList) {
    UnitView v;
    UnitBase* u = ref.Get();
    if (!u) {
      v.type = EUnitType::ROLE;  // a lost unit blocks nothing
      views.push_back(v);
      continue;
    }
    v.type = u->UnitType();
    v.tile = u->TileCell();
    if (auto* box = dynamic_cast<Box*>(u)) {
      v.moving = box->IsMoveing();
      v.toTile = Cell(box->Tile2());
    }
    views.push_back(v);
  }
  return views;
}

UnitBase* PushBoxGame::GetBox(uint16_t tileX, uint16_t tileY) const {
  std::optional<int> idx = FindBox(Views(), {tileX, tileY});
  return idx ? _dynamicUnitList[static_cast<size_t>(*idx)].Get() : nullptr;
}

Role* PushBoxGame::role() const { return _role.Get(); }

bool PushBoxGame::CheckMoveEnableHandler(Vec3 startTile, Vec3 endTile, EDir dir) {
  if (!_lv || _isPassed) return false;
  const Vec2i start = Cell(startTile);
  const Vec2i end = Cell(endTile);
  // The role asks for its neighbour in dir; anything else is not a step of this board.
  if (end.x - start.x != DirStep(dir).x || end.y - start.y != DirStep(dir).y) return false;
  const MoveDecision decision = DecideMove(*_lv, Views(), start, dir);
  if (decision.verdict == MoveVerdict::Step) {
    ++_steps;
    ClearHint();
    CountersChanged();
  }
  if (decision.verdict != MoveVerdict::Push) return decision.allowed();
  auto* box = dynamic_cast<Box*>(_dynamicUnitList[static_cast<size_t>(decision.boxIdx)].Get());
  if (!box) return false;
  _stepsAtPush.push_back(_steps++);
  ClearHint();
  DataConfig::ins().recordStack.emplace_back(Vec2(static_cast<float>(start.x), static_cast<float>(start.y)),
                                             Vec2(static_cast<float>(end.x), static_cast<float>(end.y)), dir,
                                             decision.boxIdx);
  box->Move(dir);
  CountersChanged();
  return true;
}

bool PushBoxGame::OnBoxOnTileHandler(Box* box, Vec3 tile) {
  if (!_lv) return false;
  MarkDeadBox(box, Cell(tile));
  const bool onTarget = IsTargetCell(*_lv, Cell(tile));
  if (onTarget) CheckLevelPass();
  return onTarget;
}

void PushBoxGame::CheckLevelPass() {
  if (_building || _isPassed || !_lv) return;
  if (!AllBoxesOnTargets(*_lv, Views())) return;
  WinPanel();
}

void PushBoxGame::WinPanel() {
  _isPassed = true;
  DataConfig& config = DataConfig::ins();
  if (GameObject* panel = winPanel.Get()) {
    panel->SetActive(true);
    if (auto* tween = panel->GetComponent<WindowTween>()) tween->TweenIn();
  }
  // A player on keys has no on-screen controls and nothing under a pointer: without the focus
  // on the next button the win panel could not be left.
  if (config.controlMode == 2) {
    if (Button* next = nextLevelBtn.Get()) next->Select();
  }
  _lastReward = rewards::Pay(rewards::kBoxPushing.win);
  if (Text* gold = winGoldText.Get()) gold->text = "+ " + std::to_string(_lastReward);
  // The coins reach the disk before the pass does: a crash in between may lose the record of
  // the pass (the level is simply played again), never the coins of a recorded pass. The pass
  // is stored at once, so leaving from the win panel keeps it.
  PlayerPrefs::Save();
  StoreBestPushes();
  ADSDK* sdk = ADSDK::Ins;
  if (sdk) sdk->ShowCustomAd();
  // Without a host that can share, the button would do nothing visible.
  if (GameObject* share = shareBtnObj.Get()) share->SetActive(sdk && sdk->IsShareAvailable());
  if (_role) _role->Move(EDir::NONE);
  if (SoundSettings::SoundOn()) {
    if (AudioSource* audio = winAudio.Get()) audio->Play();
  }
}

void PushBoxGame::OnStickValueChange(Vec2 value) {
  Role* r = _role.Get();
  if (!r) return;
  r->Move(DirFromStickValue(value));
}

void PushBoxGame::OnClickArrow(int eDir) {
  Role* r = _role.Get();
  if (!r || !isCanMove || !Joystick::InputAllowed()) return;
  if (eDir < static_cast<int>(EDir::UP) || eDir > static_cast<int>(EDir::NONE)) return;
  isCanMove = false;
  r->Move(static_cast<EDir>(eDir));
  Invoke("ResetJianGe", jianGeTime, [this] { ResetJianGe(); });
  r->Move(EDir::NONE);
}

void PushBoxGame::OnClickRevoke() {
  DataConfig& config = DataConfig::ins();
  if (_isPassed || config.recordStack.empty() || !Joystick::InputAllowed()) return;
  const RecordVO record = config.recordStack.back();
  config.recordStack.pop_back();
  if (!_stepsAtPush.empty()) {
    _steps = _stepsAtPush.back();
    _stepsAtPush.pop_back();
  }
  ClearHint();
  CountersChanged();
  Role* r = _role.Get();
  if (r) {
    // An undo during the push it undoes must not leave the units gliding from their old cells.
    r->StopMove();
    r->SetTile(static_cast<uint16_t>(record.roleTile.x), static_cast<uint16_t>(record.roleTile.y));
  }
  if (record.boxIdx < 0 || record.boxIdx >= static_cast<int>(_dynamicUnitList.size())) return;
  UnitBase* unit = _dynamicUnitList[static_cast<size_t>(record.boxIdx)].Get();
  if (!unit) return;
  if (auto* box = dynamic_cast<Box*>(unit)) box->StopMove();
  unit->SetTile(static_cast<uint16_t>(record.boxTile.x), static_cast<uint16_t>(record.boxTile.y));
}

int PushBoxGame::pushes() const { return static_cast<int>(DataConfig::ins().recordStack.size()); }

void PushBoxGame::OnClickRestart() {
  if (_isPassed || !_lv) return;
  if (pushes() == 0) {
    RestartLevel();
    return;
  }
  PushBoxMain* host = PushBoxMain::Ins;
  MsgBox* box = host ? host->msgBox.Get() : nullptr;
  if (!box) {
    RestartLevel();
    return;
  }
  Ref<PushBoxGame> self = this;
  box->Show(kRestartQuestion, "确定", "取消", [self] {
    if (PushBoxGame* game = self.Get()) game->RestartLevel();
  }, nullptr);
}

void PushBoxGame::RestartLevel() {
  // A fresh stage of the same level, without the loading cover: the player asked for it and
  // the level was readable a moment ago.
  if (PushBoxMain* host = PushBoxMain::Ins) host->ShowStage(host->gamePrefab, false);
}

void PushBoxGame::OnClickHint() {
  if (_hintRunner.Busy()) {
    ClearHint();
    return;
  }
  if (_isPassed || !_lv) return;
  // Mid-glide the board is between cells; the hint waits for the move to end.
  for (const UnitView& v : Views())
    if (v.moving) return;
  if (Role* r = _role.Get(); r && r->isMove()) return;
  ClearHint();
  // Headless runs search between frames, so a script sees the answer at the same frame everywhere.
  const bool headless = Engine::Current().config().headless;
  _hintRunner.Start(std::make_unique<HintSearch>(*_lv, Views()),
                    headless ? HintRunner::Mode::Frames : HintRunner::Mode::Thread);
  SetHintThinking(true);
  PollHint();
}

void PushBoxGame::PollHint() {
  std::optional<PushHint> answer = _hintRunner.Poll();
  if (!answer) return;
  SetHintThinking(false);
  _hint = *answer;
  switch (_hint.kind) {
    case PushHint::Kind::Push: ShowHint(); break;
    case PushHint::Kind::Solved: break;
    case PushHint::Kind::NoSolution: ShowMessage(kNoSolutionText); break;
    case PushHint::Kind::TooHard: ShowMessage(kHintTooHardText); break;
  }
}

void PushBoxGame::SetHintThinking(bool thinking) {
  Button* button = hintBtn.Get();
  Text* label = button ? button->GetComponentInChildren<Text>() : nullptr;
  if (!label) return;
  label->text = thinking ? kHintThinkingText : kHintText;
  label->color.a = 1;
}

void PushBoxGame::PulseHintLabel() {
  Button* button = hintBtn.Get();
  Text* label = button ? button->GetComponentInChildren<Text>() : nullptr;
  if (!label) return;
  constexpr float kPulseSeconds = 0.8f;
  const float phase = std::fmod(Time::unscaledTime(), kPulseSeconds) / kPulseSeconds;
  label->color.a = 0.55f + 0.45f * (0.5f + 0.5f * std::cos(phase * 6.2831853f));
}

void PushBoxGame::ShowHint() {
  ClearHint();
  Transform* parent = _elements.Get();
  if (!parent) return;
  GameObject* marks = GameObject::Create("hintMarks", parent);
  hintMarks = marks->transform();
  auto mark = [&](const char* name, Sprite sprite, Vec2 tile, Color color) {
    auto* r = GameObject::Create(name, marks->transform())->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->sortingOrder = kHintSortingOrder;
    r->transform()->SetLocalPosition(TileToLocal(Vec3(tile.x, tile.y, 0)));
  };
  for (size_t i = 0; i < _hint.walk.size(); ++i) {
    const Vec2i c = _hint.walk[i];
    mark(("hintTrail[" + std::to_string(i) + "]").c_str(), art::HintDot(),
         {static_cast<float>(c.x), static_cast<float>(c.y)}, kHintTrailColor);
  }
  const Vec2 box{static_cast<float>(_hint.box.x), static_cast<float>(_hint.box.y)};
  const Vec2i step = DirStep(_hint.dir);
  mark("hintBox", art::HintRing(), box, Color::White());
  mark("hintArrow", art::HintArrow(_hint.dir), {box.x + step.x * 0.75f, box.y + step.y * 0.75f}, Color::White());
}

void PushBoxGame::ClearHint() {
  if (_hintRunner.Busy()) {
    _hintRunner.Cancel();
    SetHintThinking(false);
  }
  if (Transform* marks = hintMarks.Get()) Destroy(marks->gameObject());
  hintMarks.Reset();
}

void PushBoxGame::CountersChanged() {
  if (Text* t = stepText.Get()) t->text = "步数 " + std::to_string(_steps) + "  推动 " + std::to_string(pushes());
}

void PushBoxGame::MarkDeadBox(Box* box, Vec2i cell) {
  if (!box || !_deadCells) return;
  if (SpriteRenderer* img = box->_img.Get()) img->color = _deadCells->IsDead(cell) ? kDeadBoxTint : Color::White();
}

bool PushBoxGame::IsMarkedDead(const Box& box) {
  const SpriteRenderer* img = box._img.Get();
  return img && img->color == kDeadBoxTint;
}

void PushBoxGame::ShowMessage(const std::string& text) {
  PushBoxMain* host = PushBoxMain::Ins;
  if (MsgBox* box = host ? host->msgBox.Get() : nullptr) box->ShowNotice(text);
  else Log(text);
}

void PushBoxGame::OnClickBackMenu() {
  PushBoxMain* host = PushBoxMain::Ins;
  MsgBox* box = host ? host->msgBox.Get() : nullptr;
  if (!box) return;
  box->Show("您确定要退出游戏吗？", "确定", "取消", [] { if (PushBoxMain::Ins) PushBoxMain::Ins->BackLobby(); }, nullptr,
            ui::ButtonRole::Home);
}

void PushBoxGame::OnClickOpenSetting() {
  PushBoxMain* host = PushBoxMain::Ins;
  MsgBox* box = host ? host->msgBox.Get() : nullptr;
  if (!box) return;
  box->Show("退出游戏？", "确定", "取消", [] { if (PushBoxMain::Ins) PushBoxMain::Ins->BackLobby(); }, nullptr,
            ui::ButtonRole::Home);
}

void PushBoxGame::OnClickSoundSettings() {
  if (!Joystick::InputAllowed()) return;
  if (BaseScene* service = CurrentPopupService())
    service->OpenPopup<SettingsPopup>("Popups/SettingsPopup", nullptr, true);
}

void PushBoxGame::OnClickNextLevel() {
  StoreBestPushes();
  PlayLevel(DataConfig::ins().selectedLevel + 1);
}

void PushBoxGame::PlayLevel(int level) {
  DataConfig& config = DataConfig::ins();
  // Entering a level may clear this stage at once (outside a frame), so nothing below may
  // touch the board itself.
  const Ref<Text> title = titleText;
  if (PushBoxMain* host = PushBoxMain::Ins) host->EnterLevel(level);
  else config.selectedLevel = level >= 1 && level <= Define::LEVEL_AMOUNT ? level : 1;
  if (Text* t = title.Get()) t->text = Title(config.selectedLevel);
  // The entered level stores itself as the one to resume once it has loaded; storing it here
  // would point the save at a level that may not load.
  if (ADSDK* sdk = ADSDK::Ins) sdk->StartVideo();
}

void PushBoxGame::OnClickLevelSelect() {
  if (!Joystick::InputAllowed()) return;
  BaseScene* service = CurrentPopupService();
  if (!service) return;
  Ref<PushBoxGame> self = this;
  service->OpenPopup<LevelSelectPopup>(LevelSelectPopup::kPath, [self](LevelSelectPopup* popup) {
    popup->onChoose = [self](int level) {
      if (PushBoxGame* game = self.Get()) game->PlayLevel(level);
    };
  });
}

void PushBoxGame::StoreBestPushes() {
  DataConfig& config = DataConfig::ins();
  if (!config.save) return;
  const int pushes = static_cast<int>(config.recordStack.size());
  const int best = config.save->GetLevelStepCount(config.selectedLevel);
  // A replay in more pushes keeps the record a player has earned.
  if (best < 0 || pushes < best) config.save->UpdateLevelStepCount(config.selectedLevel, pushes);
}

void PushBoxGame::OnClickShareLevel() {
  ADSDK* sdk = ADSDK::Ins;
  if (!sdk) return;
  Ref<PushBoxGame> self = this;
  sdk->ShareVideo(
      [self] {
        PushBoxGame* game = self.Get();
        rewards::Pay(rewards::kShareReward);
        if (!game) return;
        if (GameObject* share = game->shareBtnObj.Get()) share->SetActive(false);
        game->ShowMessage("奖励已发放。");
      },
      [self](const std::string& text) {
        if (PushBoxGame* game = self.Get()) game->ShowMessage(text);
      });
}

void PushBoxGame::OnClickWinExit() {
  DataConfig& config = DataConfig::ins();
  const int next = config.selectedLevel >= Define::LEVEL_AMOUNT ? 1 : config.selectedLevel + 1;
  if (_isPassed && config.save) config.save->SetLastLevel(next);
  OnClickBackLobbyHideAd();
  if (PushBoxMain* host = PushBoxMain::Ins) host->BackLobby();
}

void PushBoxGame::OnClickBackLobbyHideAd() {
  if (ADSDK* sdk = ADSDK::Ins) sdk->HideCustomAd();
}

void PushBoxGame::Update() {
  // The mode may change during a level: the first key hides the controls, a touch brings them back.
  const bool show = DataConfig::ins().controlMode != 2;
  if (show != _controlsShown) ShowControls(show);
  // A resized or turned window: the board is framed anew, or its sides and the bands under the
  // bars would follow the old shape. Only the stage on screen owns the camera.
  if (_lv && _role && (_framedFor.x != Screen::width() || _framedFor.y != Screen::height()) &&
      PushBoxMain::Ins && PushBoxMain::Ins->IsPlaying())
    Frame();
  if (Button* undo = revokeBtn.Get()) undo->interactable = !_isPassed && !DataConfig::ins().recordStack.empty();
  if (_hintRunner.Busy()) PollHint();
  if (_hintRunner.Busy()) PulseHintLabel();
  // There is no menu key on the platforms the runtime serves; exit goes through the buttons.
  if (Joystick::InputAllowed() && Input::GetKeyDown(KeyCode::Escape)) {
    OnClickRevoke();
    return;
  }
  // A player on keys reaches the top bar's aids too: R restarts, H asks for a hint.
  if (Joystick::InputAllowed() && Input::GetKeyDown(KeyCode::R)) {
    OnClickRestart();
    return;
  }
  if (Joystick::InputAllowed() && Input::GetKeyDown(KeyCode::H)) {
    OnClickHint();
    return;
  }
  DepthSort();
}

void PushBoxGame::DepthSort() {
  SortTool<UnitBase*> sorter;
  for (const Ref<UnitBase>& ref : _unitList)
    if (UnitBase* u = ref.Get()) sorter.AddItem(static_cast<int>(u->GetSortValue() * 100), u);
  std::vector<UnitBase*> order = sorter.Sort(true);
  for (size_t i = 0; i < order.size(); ++i) order[i]->SetSortValue(static_cast<int>(i));
}

}  // namespace mg::pushbox
