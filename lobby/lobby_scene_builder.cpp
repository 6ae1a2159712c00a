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
  // Every row is one colour, so a narrow picture stretched across the screen looks the same.
  return SpriteLibrary::Instance().GetOrCreate("lobby.background", [] { return MakeGradient(8, 480); });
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

// The coin or lives counter of the top bar: room for ten digits with their separators
// ("2,147,483,647") at full size; best fit shrinks anything longer.
Text* Counter(Transform* top, const std::string& name, float y, Sprite icon) {
  UiImage* pill = ui::MakeImage(top, name + "Pill", {.rect = ui::Anchored({1, 1}, {0, y}, {480, 96}),
                                                          .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.75f}),
                                                          .type = UiImage::Type::Sliced});
  ui::MakeImage(pill->transform(), "Icon", {.rect = ui::Anchored({0, 0.5f}, {6, 0}, {88, 88}), .sprite = icon});
  Text* text = ui::MakeText(pill->transform(), name, {.rect = ui::At({45, 0}, {370, 88}), .text = "0", .fontSize = 50,
                                                      .style = FontStyle::Bold});
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  return text;
}

// The game grid: the band between the mode buttons and the bottom bar, whatever the canvas
// height (1920 units at least, so the band is at least kGridBand tall).
constexpr float kGridTop = 680;     // from the canvas top
constexpr float kGridBottom = 350;  // from the canvas bottom
constexpr float kGridBand = 1920 - kGridTop - kGridBottom;
constexpr int kGridColumns = 3;
constexpr Vec2 kTileSize{310, 280};
constexpr Vec2 kTileGap{35, 36};

struct Tile {
  std::string name;
  std::string label;
  Sprite icon;
  Color color;
  std::function<void()> onClick;
};

// Rows of three tiles centred in the band (a tall screen's extra height goes above and below
// the grid), a short last row centred too. More than three rows get lower tiles so they still
// fit the smallest band.
std::vector<Button*> GameGrid(Transform* root, const std::vector<Tile>& tiles) {
  RectTransform* grid = ui::MakeRect(root, "gameGrid", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  grid->SetOffsetMin({0, kGridBottom});
  grid->SetOffsetMax({0, -kGridTop});
  const int count = static_cast<int>(tiles.size());
  const int rows = (count + kGridColumns - 1) / kGridColumns;
  const float height = rows == 0 ? 0 : std::min(kTileSize.y, (kGridBand - (rows - 1) * kTileGap.y) / rows);
  const float total = rows * height + (rows - 1) * kTileGap.y;
  std::vector<Button*> made;
  for (int i = 0; i < count; ++i) {
    const int row = i / kGridColumns, col = i % kGridColumns;
    const int inRow = std::min(kGridColumns, count - row * kGridColumns);
    const float x = (col - (inRow - 1) / 2.0f) * (kTileSize.x + kTileGap.x);
    const float y = total / 2 - height / 2 - row * (height + kTileGap.y);
    const Tile& tile = tiles[static_cast<size_t>(i)];
    Button* b = ui::MakeButton(grid, tile.name, {.rect = ui::At({x, y}, {kTileSize.x, height}), .color = tile.color,
                                                 .onClick = tile.onClick});
    const float icon = std::min(150.0f, height - 110);
    ui::MakeImage(b->transform(), "Icon", {.rect = ui::At({0, height / 2 - 20 - icon / 2}, {icon, icon}), .sprite = tile.icon});
    Text* label = ui::MakeText(b->transform(), "Text", {.rect = ui::Anchored({0.5f, 0}, {0, 22}, {kTileSize.x - 30, 64}),
                                                        .text = tile.label, .fontSize = 46, .color = palette::kTextLight,
                                                        .style = FontStyle::Bold, .outline = ui::OutlineOn(tile.color)});
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    made.push_back(b);
  }
  return made;
}

}  // namespace

void BuildLobbyScene() {
  Canvas* bg = CreateCanvas({.name = "LobbyBGCanvas", .sortingOrder = -10});
  // The background takes every touch the lobby's buttons do not, so nothing behind the lobby
  // (the stage of a game played inside this scene) answers a tap on an empty spot.
  ui::MakeImage(bg->transform(), "Background", {.rect = ui::Fill(), .sprite = BackgroundSprite(), .raycastTarget = true});

  Canvas* canvas = CreateCanvas({.name = "Canvas"});
  Transform* root = canvas->transform();
  GameObject* lobbyObj = GameObject::Create("LobbyScene");
  auto* lobby = lobbyObj->AddComponent<LobbyScene>();
  lobby->canvas = canvas;
  lobby->LobbyBGCanvas = bg->gameObject();

  // The header hangs from the top: avatar left, counters right, the title under them, then
  // the two puzzle-match modes side by side.
  RectTransform* avatar = ui::MakeRect(root, "avatarParent", ui::Anchored({0, 1}, {40, -40}, {420, 150}));
  ui::MakeImage(avatar, "Avatar", {.rect = ui::Anchored({0, 0.5f}, {0, 0}, {140, 140}), .sprite = AvatarSprite()});
  ui::MakeText(avatar, "Name", {.rect = ui::Anchored({0, 0.5f}, {160, 0}, {260, 80}), .text = "玩家", .fontSize = 48,
                                .alignment = TextAnchor::MiddleLeft, .style = FontStyle::Bold});
  lobby->avatarParent = avatar->gameObject();

  RectTransform* top = ui::MakeRect(root, "TopBar", ui::Anchored({1, 1}, {-40, -30}, {480, 210}));
  lobby->coinText = Counter(top, "coinText", 0, ui::CoinSprite());
  lobby->livesText = Counter(top, "livesText", -112, ui::IconSprite(Icon::Heart));

  ui::MakeText(root, "Title", {.rect = ui::Anchored({0.5f, 1}, {0, -260}, {1000, 170}), .text = "欢乐小游戏", .fontSize = 120,
                               .color = palette::kTextLight, .style = FontStyle::Bold,
                               .outline = ui::OutlineOn(palette::kBackground)});

  lobby->levelModelBtn = ui::MakeButton(root, "levelModelBtn", {.rect = ui::Anchored({0.5f, 1}, {-255, -465}, {480, 170}),
                                                                .label = "关卡模式", .fontSize = 60, .icon = Icon::Star});
  lobby->endlessModelBtn = ui::MakeButton(root, "endlessModelBtn", {.rect = ui::Anchored({0.5f, 1}, {255, -465}, {480, 170}),
                                                                    .label = "挑战模式", .fontSize = 60,
                                                                    .color = palette::kSecondaryButton, .icon = Icon::Trophy});

  // Every game gets a tile, in the order the games were installed.
  static constexpr Color kTileColors[] = {palette::kTitleBand, palette::kAccent, palette::kSecondaryButton,
                                          palette::kPrimaryButton, Color::Rgb(0xa57cf0), Color::Rgb(0x2ec4b6)};
  const std::vector<LobbyGameEntry>& entries = LobbyExtensions::Instance().entries();
  std::vector<Tile> tiles;
  for (const LobbyGameEntry& entry : entries) {
    Sprite icon = entry.icon ? entry.icon : ui::IconSprite(Icon::Play);
    std::function<void()> onClick = entry.onClick;
    if (entry.inLobby) onClick = [lobby] { lobby->OnClickPushBox(); };
    tiles.push_back({entry.objectName, entry.label, icon, kTileColors[tiles.size() % std::size(kTileColors)], onClick});
  }
  std::vector<Button*> made = GameGrid(root, tiles);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].inLobby && !lobby->pushBoxModelBtn) lobby->pushBoxModelBtn = made[i];

  RectTransform* bar = ui::MakeRect(root, "downBar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {1040, 260}});
  auto* layout = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 34;
  layout->childAlignment = TextAnchor::MiddleCenter;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  lobby->downBarHorizontalLayoutGroup = layout;
  BarButton(bar, "settingsBtn", Icon::Gear, "设置", palette::kSecondaryButton, [lobby] { lobby->OnSettingsButtonPressed(); });
  Button* sign = BarButton(bar, "signBtn", Icon::Calendar, "签到", palette::kPrimaryButton, [lobby] { lobby->OnClickSign(); });
  lobby->signRewardDot = ui::MakeImage(sign->transform(), "signRewardDot",
                                       {.rect = ui::At({62, 62}, {46, 46}), .sprite = ui::CircleSprite(palette::kDanger)})
                             ->gameObject();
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
