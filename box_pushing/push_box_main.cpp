/*
 * Keeps one stage under stageLayer and replaces it whenever a level is entered. Start fills the
 * shared DataConfig first, then EnterLevel stores the chosen level there and ShowStage gets the
 * stage built, at once or from the loading cover's callback. The _playing flag goes on in
 * EnterFromLobby and off in BackLobby.
 */
#include "box_pushing/push_box_main.h"

#include <vector>

#include "box_pushing/data_config.h"
#include "box_pushing/define.h"
#include "box_pushing/loading.h"
#include "box_pushing/lobby_link.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/number_text.h"
#include "host_bridge/adsdk.h"
#include "lobby/popup_host.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/input.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/screen.h"

namespace mg::pushbox {

PushBoxMain* PushBoxMain::Ins = nullptr;

void PushBoxMain::Awake() { Ins = this; }

void PushBoxMain::OnDestroy() {
  // A newer host may already have taken Ins, and it must not be cleared by an older one going
  // away.
  if (Ins == this) Ins = nullptr;
}

void PushBoxMain::Start() {
  Ins = this;
  Engine::Current().SetScreenSleepTimeout(Engine::kNeverSleep);
  DataConfig& config = DataConfig::ins();
  config.mainCamera = mainCamera;
  config.save = std::make_unique<SaveModel>();
  FitScreen();
  const int lv = config.save->LastLevel();
  Log("推箱子模式" + std::to_string(lv));
  EnterLevel(lv);
}

void PushBoxMain::Update() { DetectControlMode(); }

void PushBoxMain::DetectControlMode() {
  // Keys pressed in the lobby say nothing about how the player steers the boxes.
  if (!_playing) return;
  DataConfig& config = DataConfig::ins();
  // A touch or a click always brings the on-screen controls back, even after keys hid them.
  for (int button = 0; button < 3; ++button) {
    if (Input::GetMouseButtonDown(button)) {
      config.controlMode = 1;
      return;
    }
  }
  // Keys decide only while the mode is still 0; after a press has set it to 1, a key no longer
  // changes it here.
  if (config.controlMode == 0 && Input::anyKeyDown()) config.controlMode = 2;
}

bool PushBoxMain::IsModalShowing() const {
  const MsgBox* box = msgBox.Get();
  if (box && box->gameObject()->activeSelf()) return true;
  // The settings, or an alert raised over the game, sit on the popup host above the stage.
  return PopupHost::Ins && PopupHost::Ins->popupCount() > 0;
}

void PushBoxMain::EnterLevel(int lv) {
  // Stored before the stage is requested, because ShowStage passes on the template path but not
  // the level.
  DataConfig::ins().selectedLevel = (lv >= 1 && lv <= Define::LEVEL_AMOUNT) ? lv : 1;
  ShowStage(gamePrefab, true);
}

void PushBoxMain::EnterFromLobby(int lv) {
  _playing = true;
  EnterLevel(lv);
  if (ADSDK* sdk = ADSDK::Ins) sdk->StartVideo();
}

void PushBoxMain::ShowStage(const std::string& prefab, bool isLoading) {
  Loading* cover = loading.Get();
  if (!isLoading || !cover) {
    BuildStage(prefab);
    return;
  }
  // The cover may call back after this host is gone, so the callback holds a Ref and checks it
  // instead of using this.
  Ref<PushBoxMain> self = this;
  cover->Show([self, prefab] {
    if (PushBoxMain* host = self.Get()) host->BuildStage(prefab);
  });
}

void PushBoxMain::BuildStage(const std::string& prefab) {
  // The old stage goes first, so a missing template leaves the layer empty.
  ClearStage();
  Transform* layer = stageLayer.Get();
  GameObject* stage = Resources::Instantiate(prefab, layer);
  if (!stage) {
    LogError("pushbox: stage template " + prefab + " is missing");
    return;
  }
  const size_t slash = prefab.rfind('/');
  stage->name = slash == std::string::npos ? prefab : prefab.substr(slash + 1);
}

void PushBoxMain::ClearStage() {
  Transform* layer = stageLayer.Get();
  if (!layer) return;
  // Walks a copy of the child list, so destroying children cannot disturb the loop.
  std::vector<Transform*> children = layer->children();
  for (Transform* child : children) Destroy(child->gameObject());
}

void PushBoxMain::BackLobby() {
  if (DataConfig::ins().save) DataConfig::ins().save->Save();
  ClearStage();
  _playing = false;
  if (ADSDK* sdk = ADSDK::Ins) sdk->StopVideo();
  ShowLobby();
}

void PushBoxMain::FitScreen() {
  Camera* cam = mainCamera.Get();
  if (!cam) cam = Camera::main();
  const int sw = Screen::width();
  const int sh = Screen::height();
  // The orthographic size is half the visible height. A size of 9.6 on a 1080 by 1920 screen gives
  // a height of 19.2 and a width of 19.2 * 1080 / 1920 = 10.8. With no camera both are 0.
  const float h = cam ? 2 * cam->orthographicSize : 0;
  const float w = sh > 0 ? h * static_cast<float>(sw) / static_cast<float>(sh) : 0;
  DataConfig::ins().cameraSize = {w, h};
  Log("屏幕大小 w:" + std::to_string(sw) + "  h:" + std::to_string(sh) + "   size:[" + NumberText(w) + ", " +
      NumberText(h) + "]");
}

}  // namespace mg::pushbox
