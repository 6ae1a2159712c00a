#include "lobby/lobby_scene_builder.h"

#include "lobby/lobby_extensions.h"
#include "lobby/lobby_scene.h"
#include "lobby/widgets.h"
#include "runtime/art/face.h"
#include "runtime/art/game_sprites.h"
#include "runtime/art/painter.h"
#include "runtime/art/ui_kit.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_library.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg {
namespace {

Sprite BackgroundSprite() {
  return SpriteLibrary::Instance().GetOrCreate("lobby.background", [] { return MakeGradient(270, 480); });
}

Sprite CrateSprite() {
  return SpriteLibrary::Instance().GetOrCreate("lobby.crate", [] { return MakeCrate(128, false); });
}

Sprite AvatarSprite() {
  return SpriteLibrary::Instance().GetOrCreate("lobby.avatar", [] {
    Image img = MakeCircle(160, palette::kCoinGold);
    Painter painter(img);
    DrawFace(painter, {80, 84}, 120, FaceDir::Down, FaceMood::Smile, {});
    return img;
  });
}

// A round icon button of the bottom bar with its name under it.
Button* BarButton(Transform* bar, const std::string& name, Icon icon, const std::string& label, Color color,
                  std::function<void()> onClick) {
  Button* b = ui::MakeButton(bar, name, {.rect = ui::At({0, 0}, {170, 170}), .color = color, .icon = icon,
                                         .onClick = std::move(onClick)});
  ui::MakeText(b->transform(), "Label", {.rect = ui::At({0, -118}, {220, 60}), .text = label, .fontSize = 40,
                                         .color = palette::kTextDark, .style = FontStyle::Bold});
  return b;
}

// The coin or lives counter of the top bar.
Text* Counter(Transform* top, const std::string& name, Vec2 pos, Sprite icon) {
  UiImage* pill = ui::MakeImage(top, name + "Pill", {.rect = ui::At(pos, {300, 100}),
                                                          .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.75f}),
                                                          .type = UiImage::Type::Sliced});
  ui::MakeImage(pill->transform(), "Icon", {.rect = ui::At({-110, 0}, {96, 96}), .sprite = icon});
  return ui::MakeText(pill->transform(), name, {.rect = ui::At({40, 0}, {200, 90}), .text = "0", .fontSize = 50,
                                                .style = FontStyle::Bold});
}

}  // namespace

void BuildLobbyScene() {
  Canvas* bg = CreateCanvas({.name = "LobbyBGCanvas", .sortingOrder = -10});
  // The background takes every touch the lobby's buttons do not, so nothing behind the lobby
  // (the box-pushing stage waiting there) answers a tap on an empty spot.
  ui::MakeImage(bg->transform(), "Background", {.rect = ui::Fill(), .sprite = BackgroundSprite(), .raycastTarget = true});

  Canvas* canvas = CreateCanvas({.name = "Canvas"});
  Transform* root = canvas->transform();
  GameObject* lobbyObj = GameObject::Create("LobbyScene");
  auto* lobby = lobbyObj->AddComponent<LobbyScene>();
  lobby->canvas = canvas;
  lobby->LobbyBGCanvas = bg->gameObject();

  RectTransform* avatar = ui::MakeRect(root, "avatarParent", ui::Anchored({0, 1}, {40, -40}, {420, 150}));
  ui::MakeImage(avatar, "Avatar", {.rect = ui::Anchored({0, 0.5f}, {0, 0}, {140, 140}), .sprite = AvatarSprite()});
  ui::MakeText(avatar, "Name", {.rect = ui::Anchored({0, 0.5f}, {160, 0}, {260, 80}), .text = "玩家", .fontSize = 48,
                                .alignment = TextAnchor::MiddleLeft, .style = FontStyle::Bold});
  lobby->avatarParent = avatar->gameObject();

  RectTransform* top = ui::MakeRect(root, "TopBar", ui::Anchored({0.5f, 1}, {0, -220}, {1080, 110}));
  lobby->coinText = Counter(top, "coinText", {-170, 0}, ui::CoinSprite());
  lobby->livesText = Counter(top, "livesText", {170, 0}, ui::IconSprite(Icon::Heart));

  // Placed from the top like the bar above it, so short screens do not push them together.
  ui::MakeText(root, "Title", {.rect = ui::Anchored({0.5f, 1}, {0, -350}, {1000, 180}), .text = "欢乐小游戏", .fontSize = 120,
                               .color = palette::kTextLight, .style = FontStyle::Bold});

  lobby->levelModelBtn = ui::MakeButton(root, "levelModelBtn", {.rect = ui::At({0, 300}, {660, 170}), .label = "关卡模式",
                                                                .fontSize = 64, .icon = Icon::Star});
  lobby->endlessModelBtn = ui::MakeButton(root, "endlessModelBtn", {.rect = ui::At({0, 100}, {660, 170}), .label = "挑战模式",
                                                                    .fontSize = 64, .color = palette::kSecondaryButton,
                                                                    .icon = Icon::Trophy});
  const PushBoxLink& pushBox = LobbyExtensions::Instance().pushBox();
  lobby->pushBoxModelBtn = ui::MakeButton(root, "pushBoxModelBtn",
                                          {.rect = ui::At({0, -100}, {660, 170}), .label = "推箱子", .fontSize = 64,
                                           .color = palette::kTitleBand, .icon = Icon::Gift,
                                           .onClick = [lobby] { lobby->OnClickPushBox(); }});
  lobby->pushBoxModelBtn->gameObject()->SetActive(static_cast<bool>(pushBox.enterLevel));
  if (Transform* icon = lobby->pushBoxModelBtn->transform()->Find("Icon"))
    icon->gameObject()->GetComponent<UiImage>()->sprite = CrateSprite();

  float y = -300;
  for (const LobbyGameEntry& entry : LobbyExtensions::Instance().entries()) {
    ui::MakeButton(root, entry.objectName, {.rect = ui::At({0, y}, {660, 170}), .label = entry.label, .fontSize = 64,
                                            .color = palette::kAccent, .icon = Icon::Play, .onClick = entry.onClick});
    y -= 200;
  }

  RectTransform* bar = ui::MakeRect(root, "downBar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {1040, 260}});
  auto* layout = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 34;
  layout->childAlignment = TextAnchor::MiddleCenter;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  lobby->downBarHorizontalLayoutGroup = layout;
  BarButton(bar, "settingsBtn", Icon::Gear, "设置", palette::kSecondaryButton, [lobby] { lobby->OnSettingsButtonPressed(); });
  BarButton(bar, "signBtn", Icon::Calendar, "签到", palette::kPrimaryButton, [lobby] { lobby->OnClickSign(); });
  lobby->dyXianShiBtn = BarButton(bar, "dyXianShiBtn", Icon::Gift, "福利", palette::kAccent,
                                  [lobby] { lobby->OnDyXianShiFuButtonPressed(); })->gameObject();
  lobby->wxPiangJiaBtn = BarButton(bar, "wxPiangJiaBtn", Icon::Star, "好评", palette::kTitleBand,
                                   [lobby] { lobby->OnClickHaoPingButtonPressed(); })->gameObject();
  lobby->duiHuanBtnObj = BarButton(bar, "duiHuanBtnObj", Icon::Gift, "兑换码", palette::kSecondaryButton,
                                   [lobby] { lobby->OnClickWxDuiHuanButtonPressed(); })->gameObject();
  lobby->gameTuiJianObj = BarButton(bar, "gameTuiJianObj", Icon::Play, "推荐", palette::kSecondaryButton,
                                    [lobby] { lobby->OnClickGameTuiJianButtonPressed(); })->gameObject();

  for (const auto& builder : LobbyExtensions::Instance().builders()) builder(nullptr);
}

}  // namespace mg
