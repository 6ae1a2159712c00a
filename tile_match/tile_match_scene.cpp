/*
 * Builds the tile-match scene in code: canvas, board area, tray, holding row, tools, panels and
 * sounds. BuildTileMatchScene first creates the three components that run the game (MIRUMap,
 * MIRUUIManager and MiruToolBar), then passes them to the Build functions, which store the nodes
 * they make in the components' fields. Control comes back through button callbacks, which look the
 * component up through its Ins pointer at the moment of the click. The order of the Build calls is
 * also the stacking order, so what must lie on top is built later.
 */
#include "tile_match/tile_match_scene.h"

#include <string>

#include "lobby/alert_popup.h"
#include "lobby/background_music.h"
#include "lobby/coins_system.h"
#include "lobby/popup_host.h"
#include "lobby/widgets.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"
#include "tile_match/miru_hit_burst.h"
#include "tile_match/miru_item.h"
#include "tile_match/miru_map.h"
#include "tile_match/miru_tool_bar.h"
#include "tile_match/miru_ui_manager.h"
#include "tile_match/tile_match_art.h"
#include "tile_match/tile_match_sounds.h"

namespace mg {
namespace {

using namespace tilematch;

// BuildBoard makes this many layer nodes, whatever the depth of the stage to be shown.
constexpr int kLayerParents = 10;
constexpr int kTraySlots = 6;
// Distance between slot centres; with sides of 134 it leaves 12 between neighbouring slots.
constexpr float kSlotPitch = 146;
constexpr float kSlotSide = 134;
constexpr const char* kLobbyScene = "Lobby";

// The area left for the board between the bars at the top and the tray at the bottom.
constexpr float kBoardTop = 380;
// Measured up from the bottom of the canvas. The holding row's upper edge is at 558, so 32 remain
// between it and the board area.
constexpr float kBoardBottom = 590;
// Under the board, bottom up: the tool bar, the tray and the holding row.
constexpr float kToolBarY = 115;
// These heights are centres. The tool bar spans 30 to 200, the tray 225 to 425 and the holding row
// 462 to 558, so a change to one height or size has to be checked against its neighbours.
constexpr float kTrayY = 325;
constexpr float kHoldY = 510;
constexpr int kHoldSlots = 9;  // three moved out and a whole tray revived
// Nine slots at this pitch make a row 936 wide, with 8 between neighbouring slots.
constexpr float kHoldPitch = 104;
constexpr float kHoldSide = 96;

// Looks up the interface when the click comes and does nothing if there is none, so the button
// callbacks need not hold a pointer to it.
void CallUi(void (MIRUUIManager::*fn)()) {
  if (MIRUUIManager::Ins) (MIRUUIManager::Ins->*fn)();
}

// The builder behind the tile template, registered by RegisterTileTemplate. It gives a tile
// without a colour or a place; those are for the code that takes one from the template.
GameObject* BuildTile(Transform* parent) {
  RectTransform* rt = ui::MakeRect(parent, "tilePrefab", ui::At({0, 0}, {MIRUMap::kTileSide, MIRUMap::kTileSide}));
  GameObject* obj = rt->gameObject();
  auto* image = obj->AddComponent<UiImage>();
  image->raycastTarget = true;
  auto* button = obj->AddComponent<Button>();
  // The button's state colours act on its target graphic, so this link is what lets the disabled
  // colour below darken the tile.
  button->targetGraphic = image;
  // Covered tiles are plainly darker, and stay opaque so the stack does not show through.
  button->colors.disabledColor = Color{0.5f, 0.52f, 0.58f, 1};
  button->colors.fadeDuration = 0.08f;
  auto* item = obj->AddComponent<MIRUItem>();
  // The index is the numeric value of the MiruType, so sprite 3 is the blue tile. A new type has
  // to raise kMiruTypeCount to get its sprite here.
  for (int k = 0; k < kMiruTypeCount; ++k) item->itemSprites[static_cast<size_t>(k)] = art::Tile(static_cast<MiruType>(k));
  return obj;
}

void BuildTopBar(Transform* root, MIRUUIManager* uiManager) {
  // Stretched across the canvas: a width of -60 means 60 less than the parent, 30 on each side.
  // The bar takes the strip from 40 to 190 below the top edge.
  RectTransform* bar = ui::MakeRect(root, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 150}});
  ui::MakeButton(bar, "lobbyBtn", {.rect = ui::Anchored({0, 0.5f}, {0, 0}, {140, 140}),
                                   .role = ui::ButtonRole::Home, .icon = Icon::Home,
                                   .onClick = [] { CallUi(&MIRUUIManager::OnClickHome); }});
  uiManager->levelText = ui::MakeText(bar, "levelText", {.rect = ui::At({0, 0}, {600, 130}), .text = "第 1 关",
                                                         .fontSize = 76, .color = palette::kTextDark,
                                                         .style = FontStyle::Bold});
  ui::MakeButton(bar, "restartBtn", {.rect = ui::Anchored({1, 0.5f}, {0, 0}, {140, 140}), .role = ui::ButtonRole::Secondary,
                                     .icon = Icon::Restart, .onClick = [] { CallUi(&MIRUUIManager::OnClickStart); }});

  // Hangs from the top edge from 205 to 301, below the bar. The tip line follows from 310 to 374,
  // just clear of the board area at 380, so a taller row here needs a larger kBoardTop.
  UiImage* pill = ui::MakeImage(root, "coinPill", {.rect = {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -205}, {480, 96}},
                                                   .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.75f}),
                                                   .type = UiImage::Type::Sliced});
  ui::MakeImage(pill->transform(), "Icon", {.rect = ui::Anchored({0, 0.5f}, {6, 0}, {88, 88}), .sprite = ui::CoinSprite()});
  // Filled from the current balance at once, so the right number shows even before the balance
  // next changes.
  Text* coins = ui::MakeText(pill->transform(), "coinText",
                             {.rect = ui::At({45, 0}, {370, 88}), .text = FormatThousands(CoinsSystem::Instance().coins()),
                              .fontSize = 50, .style = FontStyle::Bold});
  // A long balance runs past the box instead of breaking into a second line.
  coins->horizontalOverflow = HorizontalWrapMode::Overflow;
  uiManager->tipObj = ui::MakeText(root, "tipText", {.rect = {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -310}, {960, 64}},
                                                     .text = "点击亮色方块放入下方槽位，三个相同就会消除", .fontSize = 38,
                                                     .color = palette::kTextDark})
                          ->gameObject();
  Ref<Text> coinRef(coins);
  // The coin system is not part of this scene and may call back after the text is gone. The Ref is
  // asked on each call and the update is skipped when it gives null; a captured plain pointer
  // would dangle.
  CoinsSystem::Instance().Subscribe([coinRef](int balance) {
    if (Text* t = coinRef.Get()) t->text = FormatThousands(balance);
  });
}

void BuildBoard(Transform* root, MIRUMap* map) {
  // The area fills its parent less the two margins. Its height is reduced by 380 + 590 = 970,
  // which alone would leave 485 at both ends; moving it up by (590 - 380) / 2 = 105 makes that 590
  // below and 380 above. On a canvas 1920 high, 950 remain for the board. The -48 leaves 24 at
  // each side.
  RectTransform* area = ui::MakeRect(root, "boardArea", {{0, 0}, {1, 1}, {0.5f, 0.5f},
                                                          {0, (kBoardBottom - kBoardTop) / 2}, {-48, -(kBoardTop + kBoardBottom)}});
  RectTransform* board = ui::MakeRect(area, "boardRoot", ui::At({0, 0}, {10, 10}));
  map->boardArea = area;
  map->boardRoot = board;
  // Created in index order, because later siblings are drawn over earlier ones: the node with the
  // higher index lies on top. All of them share the board's centre, so positions in different
  // layers are measured from the same point.
  for (int i = 0; i < kLayerParents; ++i)
    map->mapLayerParent.emplace_back(ui::MakeRect(board, "mapLayerParent[" + std::to_string(i) + "]", ui::At({0, 0}, {10, 10})));
}

void BuildTray(Transform* root, MIRUMap* map) {
  // Six pitches of 146 plus 20 at each end: 916.
  float width = kSlotPitch * kTraySlots + 40;
  UiImage* base = ui::MakeImage(root, "trayBase", {.rect = {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kTrayY - 100}, {width, 200}},
                                                   .sprite = art::TrayBase(), .type = UiImage::Type::Sliced,
                                                   .raycastTarget = true});
  // Without the 40 of edge, exactly six pitches wide, so every slot has an equal share of it.
  RectTransform* slots = ui::MakeRect(base->transform(), "targetTrans", ui::At({0, 4}, {width - 40, 170}));
  for (int k = 0; k < kTraySlots; ++k) {
    // Centres the row about 0. With six slots the outer ones lie at -365 and 365 and none lies at
    // 0, since the middle falls between the third and the fourth.
    float x = (static_cast<float>(k) - (kTraySlots - 1) / 2.0f) * kSlotPitch;
    ui::MakeImage(slots, "slot[" + std::to_string(k) + "]", {.rect = ui::At({x, 0}, {kSlotSide, kSlotSide}),
                                                              .sprite = art::TraySlot(), .type = UiImage::Type::Sliced});
  }
  map->targetTrans = slots;
  map->trayBase = base;
  // Added to the tray after the slots, so the burst is drawn over them.
  RectTransform* burst = ui::MakeRect(base->transform(), "hitEffect[0]", ui::At({0, 0}, {10, 10}));
  auto* effect = burst->gameObject()->AddComponent<MiruHitBurst>();
  effect->star = art::Spark();
  // The map keeps a list of effects; this scene puts one in it.
  map->hitEffect.emplace_back(effect);

  // The pivot is the centre here, unlike the tray's, whose pivot is its lower edge; that is why
  // kHoldY is used as it is and kTrayY less half the tray's height.
  RectTransform* hold = ui::MakeRect(root, "holdTrans", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kHoldY},
                                                         {kHoldPitch * kHoldSlots, kHoldSide}});
  for (int k = 0; k < kHoldSlots; ++k) {
    // With nine slots the fifth lies exactly at 0 and the outer ones at -416 and 416.
    float x = (static_cast<float>(k) - (kHoldSlots - 1) / 2.0f) * kHoldPitch;
    ui::MakeImage(hold, "slot[" + std::to_string(k) + "]", {.rect = ui::At({x, 0}, {kHoldSide, kHoldSide}),
                                                             .sprite = art::HoldBase(), .type = UiImage::Type::Sliced});
  }
  map->holdTrans = hold;
  // Above board and tray, so a tile on its way down passes over the stacks.
  map->flyLayer = ui::MakeRect(root, "trayTiles", ui::Fill());
}

// One index serves for everything about a tool: its MiruTool value, its colour, its place in
// toolBtns and toolCountTexts, and the number passed to OnClickTool. A reordered enum therefore
// needs the colours reordered with it.
void BuildToolBar(Transform* root, MiruToolBar* bar) {
  RectTransform* row = ui::MakeRect(root, "toolBar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kToolBarY}, {940, 170}});
  const Color colours[kMiruToolCount] = {palette::kSecondaryButton, palette::kAccent, palette::kPrimaryButton};
  for (int i = 0; i < kMiruToolCount; ++i) {
    auto tool = static_cast<MiruTool>(i);
    // Gives -320, 0 and 320. The 1 taken off is the middle index of three tools, so another count
    // would put the row off centre. The outer buttons reach 460 from the centre, inside the row's
    // half width of 470.
    float x = (static_cast<float>(i) - 1) * 320;
    // The callback copies i, since the loop variable no longer exists when the click comes.
    Button* button = ui::MakeButton(row, "toolBtns[" + std::to_string(i) + "]",
                                    {.rect = ui::At({x, 0}, {280, 160}), .color = colours[i],
                                     .onClick = [i] { if (MiruToolBar::Ins) MiruToolBar::Ins->OnClickTool(i); }});
    // The shuffle picture is the last resort of this choice: a further tool would get it too until
    // it has a case of its own.
    Sprite icon = tool == MiruTool::MoveOut ? ui::IconSprite(Icon::ArrowUp)
                  : tool == MiruTool::Undo  ? ui::IconSprite(Icon::Undo)
                                            : art::ShuffleIcon();
    ui::MakeImage(button->transform(), "Icon", {.rect = ui::At({-62, 6}, {84, 84}), .sprite = icon});
    ui::MakeText(button->transform(), "Name", {.rect = ui::At({38, 6}, {130, 80}), .text = ToolInfo(tool).name,
                                               .fontSize = 50, .color = palette::kTextLight, .style = FontStyle::Bold,
                                               .outline = ui::OutlineOn(colours[i])});
    // Fixed to the button's upper right corner and pushed 14 past it both ways, so the count stays
    // clear of the name.
    UiImage* badge = ui::MakeImage(button->transform(), "Badge", {.rect = ui::Anchored({1, 1}, {14, 14}, {70, 70}),
                                                                  .sprite = ui::CircleSprite(palette::kDangerDeep)});
    bar->toolCountTexts[static_cast<size_t>(i)] =
        ui::MakeText(badge->transform(), "toolCountTexts[" + std::to_string(i) + "]",
                     {.rect = ui::At({0, 0}, {64, 60}), .text = "+", .fontSize = 40, .color = palette::kTextLight,
                      .style = FontStyle::Bold});
    bar->toolBtns[static_cast<size_t>(i)] = button;
  }
}

// The card that sells a tool the player has none of: coins, or a video where one can be shown.
// Its rows hang from its top edge, so it can end below the last button it shows.
void BuildToolShop(Transform* root, MiruToolBar* bar) {
  // Takes the distance down from the card's top edge as a positive number and turns its sign,
  // since y grows upwards. The coin button at 385, 150 high, spans 310 to 460 and the video button
  // at 565 spans 490 to 640, so 30 lie between them.
  auto fromTop = [](Vec2 pos, Vec2 size) { return ui::RectDef{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {pos.x, -pos.y}, size}; };
  RectTransform* panel = ui::MakeRect(root, "toolShopPanel", ui::Fill());
  // Fills the canvas and takes the touches, so nothing under the open shop can be pressed.
  ui::MakeImage(panel, "Backdrop", {.rect = ui::Fill(), .color = Color::Black().WithAlpha(0.55f), .raycastTarget = true});
  UiImage* card = ui::MakeImage(panel, "Card", {.rect = ui::At({0, 0}, {800, MiruToolBar::kShopHeightWithVideo}),
                                                .sprite = ui::PanelSprite(), .type = UiImage::Type::Sliced,
                                                .raycastTarget = true});
  Transform* t = card->transform();
  bar->toolShopTitleText = ui::MakeTitleOverBand(t, "toolShopTitleText");
  bar->toolShopWhatText = ui::MakeText(t, "toolShopWhatText", {.rect = fromTop({0, 235}, {700, 100}), .fontSize = 44});
  // The label is only a first text; the bar gets hold of it below and can put the real price
  // there.
  Button* coins = ui::MakeButton(t, "toolShopCoinBtn", {.rect = fromTop({0, 385}, {580, 150}), .label = "200 金币",
                                                        .icon = Icon::Coin,
                                                        .onClick = [] { if (MiruToolBar::Ins) MiruToolBar::Ins->OnClickShopCoins(); }});
  // MakeButton creates the label itself, so it is found by its type. A second text inside the
  // button could make this find the wrong one.
  bar->toolShopCoinText = coins->GetComponentInChildren<Text>();
  bar->toolShopVideoBtn = ui::MakeButton(t, "toolShopVideoBtn", {.rect = fromTop({0, 565}, {580, 150}), .label = "看视频获得",
                                                                 .role = ui::ButtonRole::Secondary, .icon = Icon::Play,
                                                                 .onClick = [] { if (MiruToolBar::Ins) MiruToolBar::Ins->OnClickShopVideo(); }})
                              ->gameObject();
  ui::MakeCloseButton(t, "toolShopCloseBtn", [] { if (MiruToolBar::Ins) MiruToolBar::Ins->CloseShop(); });
  // The bar gets the card as well as the panel: the panel is what is shown or hidden, the card is
  // what changes its height.
  bar->toolShopCard = static_cast<RectTransform*>(t);
  bar->toolShopPanel = panel->gameObject();
  // Hidden once all its children are in place, so the scene opens with the shop closed.
  panel->gameObject()->SetActive(false);
}

// The result card, 1080 high as built, ends 540 below the centre of the canvas; the toast spans
// 545 to 695 below it.
void BuildToast(Transform* root, MIRUUIManager* uiManager) {
  // Just under the result card: the answer to a share is read without hiding a button.
  UiImage* box = ui::MakeImage(root, "toast", {.rect = ui::At({0, -620}, {880, 150}),
                                               .sprite = ui::RoundedSprite(Color::Rgb(0x2f3e5c, 0.92f)),
                                               .type = UiImage::Type::Sliced});
  // Lets touches through the whole box, text included, to whatever lies under it while the toast
  // is showing.
  box->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ui::MakeText(box->transform(), "Text", {.rect = ui::At({0, 0}, {840, 130}), .fontSize = 48, .color = palette::kTextLight});
  uiManager->toast = static_cast<RectTransform*>(box->transform());
}

// Places a child of the result card by its centre, measured down from the card's top edge, so
// the card can shrink to the buttons it shows without moving what sits above them.
constexpr float kCardButtonsTop = MIRUUIManager::kCardButtonsTop;
// Taken from the interface class rather than repeated, so the buttons built here and the card
// height worked out there rest on the same numbers.
constexpr float kCardButtonHeight = MIRUUIManager::kCardButtonHeight;
constexpr float kCardButtonGap = MIRUUIManager::kCardButtonGap;

// The position is the child's centre: a text at 280 with a height of 90 spans 235 to 325 below the
// edge.
ui::RectDef FromCardTop(Vec2 pos, Vec2 size) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {pos.x, -pos.y}, size}; }

// Two owners share this panel: the revive button goes to the tool bar, which handles its click,
// and the other parts that change go to the interface.
void BuildGameOverPanel(Transform* root, MIRUUIManager* uiManager, MiruToolBar* toolBar) {
  RectTransform* panel = ui::MakeRect(root, "gameOverPanel", ui::Fill());
  ui::MakeImage(panel, "Backdrop", {.rect = ui::Fill(), .color = Color::Black().WithAlpha(0.55f), .raycastTarget = true});
  UiImage* card = ui::MakeImage(panel, "Card", {.rect = ui::At({0, 0}, {860, 1080}), .sprite = ui::PanelSprite(),
                                                .type = UiImage::Type::Sliced, .raycastTarget = true});
  Transform* t = card->transform();
  // Made before the title and the texts so that they are drawn over the rays. Centred at 160 with
  // a height of 400, the rays reach 40 above the card.
  uiManager->winEffectObj = ui::MakeImage(t, "winEffectObj", {.rect = FromCardTop({0, 160}, {400, 400}), .sprite = art::WinRays()})->gameObject();
  uiManager->gameOverTitleText = ui::MakeTitleOverBand(t, "gameOverTitleText");
  uiManager->gameOverLevelText = ui::MakeText(t, "gameOverLevelText", {.rect = FromCardTop({0, 280}, {640, 90}), .fontSize = 56});
  ui::MakeImage(t, "Coin", {.rect = FromCardTop({-140, 410}, {100, 100}), .sprite = ui::CoinSprite()});
  uiManager->gameOverGoldText = ui::MakeText(t, "gameOverGoldText", {.rect = FromCardTop({70, 410}, {300, 100}), .fontSize = 68,
                                                                     .color = palette::kTextGold,
                                                                     .alignment = TextAnchor::MiddleLeft, .style = FontStyle::Bold});
  // The buttons stack from the top and the card ends below the last one shown (FitResultCard),
  // so a hidden share button leaves neither a hole between the others nor an empty band below.
  RectTransform* buttons = ui::MakeRect(t, "buttons", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kCardButtonsTop}, {580, 690}});
  // Places the buttons itself, one below the other in the order they are created here, so the zero
  // positions given to them have no effect and only their size counts.
  auto* stack = buttons->gameObject()->AddComponent<VerticalLayoutGroup>();
  stack->spacing = kCardButtonGap;
  stack->childAlignment = TextAnchor::UpperCenter;
  stack->childForceExpandWidth = false;
  // Otherwise the spare height of the column would be shared out among the buttons and they would
  // no longer sit together at the top.
  stack->childForceExpandHeight = false;
  const Vec2 buttonSize{580, kCardButtonHeight};
  // A lost stage's way on, first: one revive per stage, for a video.
  GameObject* revive = ui::MakeButton(buttons, "reviveBtnObj", {.rect = ui::At({0, 0}, buttonSize), .label = "看视频复活",
                                                                .icon = Icon::Play,
                                                                .onClick = [] { if (MiruToolBar::Ins) MiruToolBar::Ins->OnClickRevive(); }})
                           ->gameObject();
  // Hidden from the start; the tool bar holds the object and can show it when a revive is on
  // offer.
  revive->SetActive(false);
  toolBar->reviveBtnObj = revive;
  // Going on and trying again are separate buttons, both created visible; the interface keeps each
  // object so that it can show the one that suits the result.
  uiManager->nextBtnObj = ui::MakeButton(buttons, "nextBtnObj", {.rect = ui::At({0, 0}, buttonSize), .label = "下一关",
                                                           .icon = Icon::Play,
                                                           .onClick = [] { CallUi(&MIRUUIManager::OnClickNextGame); }})
                              ->gameObject();
  uiManager->reStartBtnObj = ui::MakeButton(buttons, "reStartBtnObj", {.rect = ui::At({0, 0}, buttonSize), .label = "再来一次",
                                                                 .icon = Icon::Restart,
                                                                 .onClick = [] { CallUi(&MIRUUIManager::OnClickStart); }})
                                 ->gameObject();
  uiManager->dyShardBtnObj = ui::MakeButton(buttons, "dyShardBtnObj", {.rect = ui::At({0, 0}, buttonSize), .label = "分享得金币",
                                                                 .role = ui::ButtonRole::Secondary, .icon = Icon::Share,
                                                                 .onClick = [] { CallUi(&MIRUUIManager::OnClickShare); }})
                                 ->gameObject();
  // The one button of this column whose object is handed to nobody, so the way back to the lobby
  // is not switched through a field like the others.
  ui::MakeButton(buttons, "backLobbyBtn", {.rect = ui::At({0, 0}, buttonSize), .label = "返回大厅",
                                     .role = ui::ButtonRole::Home, .icon = Icon::Home, .onClick = [] { CallUi(&MIRUUIManager::OnClickLobby); }});
  uiManager->gameOverPanel = panel->gameObject();
  // Hidden only after the fields are set: the interface reaches the panel through gameOverPanel,
  // not by searching for it.
  panel->gameObject()->SetActive(false);
}

// One object carries a source for each sound, so one sound can start while another is still
// playing. A further sound takes a field in its owner and a row in the table.
void BuildAudio(MIRUUIManager* uiManager, MiruToolBar* toolBar) {
  GameObject* obj = GameObject::Create("Audio");
  struct Entry {
    // Points at the owner's field, not at a source: the sources do not exist until the loop below
    // creates them and writes them through this pointer.
    Ref<AudioSource>* field;
    const char* path;
  };
  const Entry entries[] = {{&uiManager->clickAudio, sounds::kClick}, {&uiManager->flyAudio, sounds::kFly},
                           {&uiManager->hitAudio, sounds::kMatch},   {&uiManager->winAudio, sounds::kWin},
                           {&uiManager->loseAudio, sounds::kLose},   {&uiManager->blockedAudio, sounds::kBlocked},
                           {&toolBar->toolAudio, sounds::kTool}};
  for (const Entry& e : entries) {
    auto* source = obj->AddComponent<AudioSource>();
    // Otherwise every sound, win and lose included, would play as the scene opens.
    source->playOnAwake = false;
    source->clip = AudioClips::Load(e.path);
    *e.field = source;
  }
}

// The reason passed in is left unnamed because the player gets a general message instead. The
// lobby is loaded whether or not there is a popup service to show that message.
void ShowBadStageAndLeave(const std::string&) {
  if (BaseScene* popups = CurrentPopupService())
    popups->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) { p->SetText("关卡数据有误，暂时无法开始，请稍后再试。"); });
  SceneManager::LoadScene(kLobbyScene);
}

}  // namespace

void RegisterTileTemplate(Engine& engine) {
  // The scene can be built again on a later visit while the engine still holds the template, so it
  // is registered only when absent.
  if (!engine.HasTemplate(MIRUMap::kTileTemplate)) engine.RegisterTemplate(MIRUMap::kTileTemplate, BuildTile);
}

void BuildTileMatchScene() {
  // Comes before BuildAudio, which loads the clips by their paths.
  sounds::Register();
  RegisterTileTemplate(Engine::Current());
  Canvas* canvas = CreateCanvas({.name = "TileMatchCanvas"});
  Transform* root = canvas->transform();
  // The first child of the canvas, so everything built later is drawn over it.
  ui::MakeImage(root, "Background", {.rect = ui::Fill(), .sprite = art::Background(), .raycastTarget = true});

  // The board first: the interface's start builds the first stage from the file it reads.
  auto* map = GameObject::Create("MIRUMap")->AddComponent<MIRUMap>();
  // Set before the interface starts and builds the first stage, so a stage refused at that point
  // already has its way back to the lobby.
  map->onBadStage = ShowBadStageAndLeave;
  auto* uiManager = GameObject::Create("MIRUUIManager")->AddComponent<MIRUUIManager>();
  // All three components have to exist before the calls below, which write the nodes they make
  // straight into their fields.
  auto* toolBar = GameObject::Create("MiruToolBar")->AddComponent<MiruToolBar>();

  BuildTopBar(root, uiManager);
  BuildBoard(root, map);
  BuildTray(root, map);
  BuildToolBar(root, toolBar);
  BuildGameOverPanel(root, uiManager, toolBar);
  // After the board, tray and tools, and after the result panel, so the shop's backdrop lies over
  // all of them.
  BuildToolShop(root, toolBar);
  // Over the panel: the share's answer shows there.
  BuildToast(root, uiManager);
  BuildAudio(uiManager, toolBar);
  // Skipped when there is no music player; the scene then opens without changing the music.
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(sounds::kMusicIndex);
}

}  // namespace mg
