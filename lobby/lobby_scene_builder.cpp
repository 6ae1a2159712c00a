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

// The coin counter of the top bar: room for ten digits with their separators
// ("2,147,483,647") at full size; best fit shrinks anything longer.
Text* CoinCounter(Transform* top) {
  UiImage* pill = ui::MakeImage(top, "coinTextPill", {.rect = ui::Anchored({1, 1}, {-40, 0}, {480, 96}),
                                                      .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.75f}),
                                                      .type = UiImage::Type::Sliced});
  ui::MakeImage(pill->transform(), "Icon", {.rect = ui::Anchored({0, 0.5f}, {6, 0}, {88, 88}), .sprite = ui::CoinSprite()});
  Text* text = ui::MakeText(pill->transform(), "coinText", {.rect = ui::At({45, 0}, {370, 88}), .text = "0", .fontSize = 50,
                                                           .style = FontStyle::Bold});
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  return text;
}

// The two modes of the level game hang from the top, under the title: its name and the lives
// its levels use on one row, the two buttons under it.
constexpr float kModeRowTop = 360;     // from the canvas top
constexpr float kModeRowHeight = 80;
constexpr float kModeButtonsTop = 455;
constexpr Vec2 kModeButtonSize{480, 190};
constexpr float kModeColumn = 255;  // centre of each button from the middle
constexpr float kModeRight = kModeColumn + kModeButtonSize.x / 2;

// The lives count: the level game's, so it sits on that game's row over its two buttons
// rather than beside the coins that every game shares. It stays a child of the top bar
// (stretched over the header for it), where outside checks look for it.
Text* LivesCounter(Transform* top, float topBarTop) {
  constexpr Vec2 kSize{400, kModeRowHeight};
  UiImage* pill = ui::MakeImage(top, "livesTextPill",
                                {.rect = ui::Anchored({0.5f, 1}, {kModeRight - kSize.x / 2, topBarTop - kModeRowTop}, kSize),
                                 .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.75f}), .type = UiImage::Type::Sliced});
  Transform* t = pill->transform();
  ui::MakeImage(t, "Icon", {.rect = ui::Anchored({0, 0.5f}, {8, 0}, {68, 68}), .sprite = ui::IconSprite(Icon::Heart)});
  ui::MakeText(t, "livesLabel", {.rect = ui::At({-65, 0}, {110, 64}), .text = "体力", .fontSize = 38,
                                 .color = palette::kTextDark});
  Text* text = ui::MakeText(t, "livesText", {.rect = ui::At({85, 0}, {190, 72}), .text = "0", .fontSize = 48,
                                             .style = FontStyle::Bold});
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  return text;
}

// A mode button: icon and name on its upper part, what it opens on a smaller line under them.
Button* ModeButton(Transform* root, const std::string& name, float x, const std::string& label,
                   const std::string& subtitle, Color color, Icon icon) {
  Button* b = ui::MakeButton(root, name, {.rect = ui::Anchored({0.5f, 1}, {x, -kModeButtonsTop}, kModeButtonSize),
                                          .label = label, .fontSize = 58, .color = color, .icon = icon});
  Transform* t = b->transform();
  constexpr float kIcon = 96, kUpper = 26;
  if (Transform* i = t->Find("Icon"))
    ui::Place(i->gameObject()->GetComponent<UiImage>(), ui::At({-kModeButtonSize.x / 2 + 28 + kIcon / 2, kUpper}, {kIcon, kIcon}));
  if (Transform* l = t->Find("Text")) {
    constexpr float left = kIcon + 36;
    ui::Place(l->gameObject()->GetComponent<Text>(), ui::At({left / 2, kUpper}, {kModeButtonSize.x - left - 20, 90}));
  }
  Text* line = ui::MakeText(t, "Subtitle", {.rect = ui::At({0, -56}, {kModeButtonSize.x - 40, 52}), .text = subtitle,
                                            .fontSize = 34, .color = palette::kTextLight, .outline = ui::OutlineOn(color)});
  line->horizontalOverflow = HorizontalWrapMode::Overflow;
  return b;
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
  std::string subtitle;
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
    // A subtitle takes a line under the title, out of the picture's room.
    const float subtitle = tile.subtitle.empty() ? 0 : 40;
    const float icon = std::min(150.0f, height - 110 - subtitle);
    ui::MakeImage(b->transform(), "Icon", {.rect = ui::At({0, height / 2 - 20 - icon / 2}, {icon, icon}), .sprite = tile.icon});
    Text* label = ui::MakeText(b->transform(), "Text", {.rect = ui::Anchored({0.5f, 0}, {0, 22 + subtitle}, {kTileSize.x - 30, 64}),
                                                        .text = tile.label, .fontSize = 46, .color = palette::kTextLight,
                                                        .style = FontStyle::Bold, .outline = ui::OutlineOn(tile.color)});
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    if (!tile.subtitle.empty()) {
      Text* line = ui::MakeText(b->transform(), "Subtitle", {.rect = ui::Anchored({0.5f, 0}, {0, 18}, {kTileSize.x - 30, 44}),
                                                             .text = tile.subtitle, .fontSize = 30, .color = palette::kTextLight,
                                                             .outline = ui::OutlineOn(tile.color)});
      line->horizontalOverflow = HorizontalWrapMode::Overflow;
    }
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

  // The top bar spans the header: the coins in its right corner, the lives on the mode row.
  constexpr float kTopBarTop = 30;
  RectTransform* top = ui::MakeRect(root, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -kTopBarTop},
                                                     {0, kModeRowTop + kModeRowHeight - kTopBarTop}});
  lobby->coinText = CoinCounter(top);
  lobby->livesText = LivesCounter(top, kTopBarTop);

  ui::MakeText(root, "Title", {.rect = ui::Anchored({0.5f, 1}, {0, -200}, {1000, 150}), .text = "欢乐小游戏", .fontSize = 110,
                               .color = palette::kTextLight, .style = FontStyle::Bold,
                               .outline = ui::OutlineOn(palette::kBackground)});

  const std::string& levelGame = LobbyExtensions::Instance().levelGame().name;
  constexpr Vec2 kModeTitleSize{500, kModeRowHeight};
  Text* modeTitle = ui::MakeText(root, "levelGameTitle",
                                 {.rect = ui::Anchored({0.5f, 1}, {-kModeRight + kModeTitleSize.x / 2, -kModeRowTop}, kModeTitleSize),
                                  .text = levelGame, .fontSize = 50, .color = palette::kTextDark,
                                  .alignment = TextAnchor::MiddleLeft, .style = FontStyle::Bold});
  modeTitle->gameObject()->SetActive(!levelGame.empty());
  lobby->levelModelBtn = ModeButton(root, "levelModelBtn", -kModeColumn, "关卡模式", "地图闯关 · 失败扣 1 颗心",
                                    palette::kPrimaryButton, Icon::Star);
  lobby->endlessModelBtn = ModeButton(root, "endlessModelBtn", kModeColumn, "挑战模式", "3 分钟内拼最高分",
                                      palette::kSecondaryButton, Icon::Trophy);

  // Every game gets a tile, in the order the games were installed.
  static constexpr Color kTileColors[] = {palette::kTitleBand, palette::kAccent, palette::kSecondaryButton,
                                          palette::kPrimaryButton, Color::Rgb(0xa57cf0), Color::Rgb(0x2ec4b6)};
  const std::vector<LobbyGameEntry>& entries = LobbyExtensions::Instance().entries();
  std::vector<Tile> tiles;
  for (const LobbyGameEntry& entry : entries) {
    Sprite icon = entry.icon ? entry.icon : ui::IconSprite(Icon::Play);
    std::function<void()> onClick = entry.onClick;
    if (entry.inLobby) onClick = [lobby] { lobby->OnClickPushBox(); };
    tiles.push_back({entry.objectName, entry.label, entry.subtitle, icon, kTileColors[tiles.size() % std::size(kTileColors)], onClick});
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
