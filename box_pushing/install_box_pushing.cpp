/*
 * Installs the box-pushing game in two phases. InstallBoxPushing runs first: it resets the shared
 * config, defines the sorting layer, registers the templates and gives the lobby a game entry and
 * a scene builder. The builder later calls BuildPushBoxMain, which makes the host with its camera
 * and stage layer, then the message box and loading cover, both left switched off. The lobby
 * entry's callbacks hold no pointers; they look up the save and PushBoxMain::Ins at each call, so
 * they follow whatever exists at that moment.
 */
#include "box_pushing/install_box_pushing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "box_pushing/data_config.h"
#include "box_pushing/focus_ui.h"
#include "box_pushing/loading.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/push_box_art.h"
#include "box_pushing/push_box_main.h"
#include "box_pushing/push_box_templates.h"
#include "box_pushing/window_tween.h"
#include "lobby/lobby_extensions.h"
#include "lobby/widgets.h"
#include "runtime/art/palette.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/sorting_layers.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg {
namespace pushbox {
namespace {

// Under the lobby's canvases (its background is at -10), above the stage's own UI (-40).
constexpr int kMsgBoxCanvasOrder = -30;
// Higher than the message box canvas, so the loading cover also hides an open message box.
constexpr int kLoadingCanvasOrder = -20;

// Returns early when the layer is already there, so installing twice does not define it twice.
void DefineGroundLayer() {
  std::vector<std::string> names = SortingLayers::Names();
  if (std::find(names.begin(), names.end(), "Ground") != names.end()) return;
  // Ground goes directly before Default: {Default, X} becomes {Ground, Default, X}. With no
  // Default in the list, find gives end() and Ground is appended last.
  auto def = std::find(names.begin(), names.end(), "Default");
  names.insert(def, "Ground");
  SortingLayers::Define(names);
}

// The MsgBox component sits on the full-screen dim image, not on the card, so switching that
// object off removes dimming and card together. The dim image is a raycast target and so takes
// presses that miss the card.
MsgBox* BuildMsgBox(Transform* parent) {
  Canvas* canvas = CreateCanvas({.name = "MsgBoxCanvas", .sortingOrder = kMsgBoxCanvasOrder}, parent);
  UiImage* dim = ui::MakeImage(canvas->transform(), "msgBox",
                               {.rect = ui::Fill(), .color = Color{0, 0, 0, 0.5f}, .raycastTarget = true});
  GameObject* obj = dim->gameObject();
  auto* box = obj->AddComponent<MsgBox>();
  UiImage* card = ui::MakeImage(obj->transform(), "card", {.rect = ui::At({0, 0}, {860, 680}),
                                                           .sprite = ui::PanelSprite(), .type = UiImage::Type::Sliced});
  ui::MakeTitleBand(card->transform(), "提示");
  box->text = ui::MakeText(card->transform(), "text", {.rect = ui::At({0, 60}, {740, 260}), .fontSize = 56});
  Button* yes = ui::MakeButton(card->transform(), "btnYes", {.rect = ui::At({-190, -200}, {320, 140}), .label = "确定",
                                                             .onClick = [box] { box->OnClickYes(); }});
  Button* no = ui::MakeButton(card->transform(), "btnCancel", {.rect = ui::At({190, -200}, {320, 140}), .label = "取消",
                                                               .role = ui::ButtonRole::Secondary,
                                                               .onClick = [box] { box->OnClickNo(); }});
  // The captions are found by the child name "Text", which must match the name the button builder
  // gives its label.
  box->textLabelYes = yes->transform()->Find("Text")->gameObject()->GetComponent<Text>();
  box->textLabelNo = no->transform()->Find("Text")->gameObject()->GetComponent<Text>();
  box->btnYes = yes;
  box->btnCancel = no;
  yes->gameObject()->AddComponent<FocusUI>();
  no->gameObject()->AddComponent<FocusUI>();
  // The tween lives on the dim object but targets the card, so the dimming is not what it
  // animates.
  auto* tween = obj->AddComponent<WindowTween>();
  tween->tweenTarget = card->transform();
  box->window = tween;
  obj->SetActive(false);
  return box;
}

// Component, canvas group and cover image share one object, so the group spans the label beneath
// it as well.
Loading* BuildLoading(Transform* parent) {
  Canvas* canvas = CreateCanvas({.name = "LoadingCanvas", .sortingOrder = kLoadingCanvasOrder}, parent);
  UiImage* cover = ui::MakeImage(canvas->transform(), "loading",
                                 {.rect = ui::Fill(), .color = Color::Rgb(0x2f4a3a), .raycastTarget = true});
  Text* label = ui::MakeText(cover->transform(), "loadingText", {.rect = ui::At({0, 0}, {800, 160}), .text = "加载中...",
                                                                  .fontSize = 72, .color = palette::kTextLight});
  auto* loading = cover->gameObject()->AddComponent<Loading>();
  loading->label = label;
  loading->cg = cover->gameObject()->AddComponent<CanvasGroup>();
  cover->gameObject()->SetActive(false);
  return loading;
}

}  // namespace

PushBoxMain* BuildPushBoxMain(Transform* parent) {
  Engine::BuildScope scope;
  GameObject* root = GameObject::Create("PushBoxMain", parent);
  auto* host = root->AddComponent<PushBoxMain>();
  GameObject* camObj = GameObject::Create("PushBoxCamera", root->transform());
  camObj->tag = "MainCamera";
  camObj->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 6.4f;
  cam->backgroundColor = Color::Rgb(0x6b8f71);
  host->mainCamera = cam;
  host->stageLayer = GameObject::Create("stageLayer", root->transform())->transform();
  host->gamePrefab = paths::kStage;
  host->msgBox = BuildMsgBox(root->transform());
  host->loading = BuildLoading(root->transform());
  return host;
}

}  // namespace pushbox

void InstallBoxPushing(Engine&) {
  using namespace pushbox;
  DataConfig::ins().Reset();
  DefineGroundLayer();
  RegisterPushBoxTemplates();
  LobbyExtensions& lobby = LobbyExtensions::Instance();
  const bool added = lobby.AddGameEntry({.objectName = "pushBoxModelBtn",
                                         .label = "推箱子",
                                         .icon = art::LobbyIcon(),
                                         .inLobby = {.lastLevel =
                                                         [] {
                                                           // No save yet counts as level 1.
                                                           SaveModel* save = DataConfig::ins().save.get();
                                                           return save ? save->LastLevel() : 1;
                                                         },
                                                     .enterLevel =
                                                         [](int lv) {
                                                           // Does nothing while no stage host exists.
                                                           if (PushBoxMain::Ins) PushBoxMain::Ins->EnterFromLobby(lv);
                                                         }}});
  // Tied to the entry being accepted: if the lobby refuses it, no builder is added, so no stage
  // host is built for it.
  if (added) lobby.AddSceneBuilder([](Transform* parent) { BuildPushBoxMain(parent); });
}

}  // namespace mg
