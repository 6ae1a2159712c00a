/*
 * Builds the home scene in code: camera, canvas, the home screen, and the start, shop, skin and
 * purchase panels over it. Small helpers give buttons, bold labels and cards one look. Each
 * builder hangs its widgets under the given parent, stores those that change later in the fields
 * of CtrHome or of its panel, and wires the presses to that object's methods. BuildHomeScene runs
 * the builders in drawing order, so what is built later lies on top. Texts such as "0" or "" are
 * starting values for labels kept in those fields.
 */
#include "brick_ball/ui/home_builder.h"

#include <string>

#include "brick_ball/brick_ball_art.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/skin_catalogue.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/ctr_home.h"
#include "brick_ball/ui/panel_ball_skin.h"
#include "brick_ball/ui/panel_shop.h"
#include "brick_ball/ui/popup_buy.h"
#include "brick_ball/ui/widgets.h"
#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::brickball {
namespace {

constexpr Color kBackground = Color::Rgb(0x1f2a40);
constexpr Color kCard = Color::Rgb(0x2f3e5c);
constexpr Color kDim = Color::Rgb(0x000000, 0.6f);

// Buttons in this scene that carry a label or an icon of their own come through here, so that they
// share the press feedback. Cards in the shop and the skin list get a bare Button instead.
Button* Btn(Transform* parent, const std::string& name, ui::ButtonDef def) {
  Button* b = ui::MakeButton(parent, name, def);
  AddPressFeedback(b);
  return b;
}

Text* Line(Transform* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, int fontSize,
           Color color = palette::kTextLight) {
  Text* t = ui::MakeText(parent, name, {.rect = ui::At(at, size), .text = text, .fontSize = fontSize, .color = color,
                                        .style = FontStyle::Bold});
  // A text wider than its box runs on past the edge instead of breaking into a second line, which
  // suits large numbers.
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  return t;
}

// A card takes presses only when asked to, as the Button put on it needs its image to be the press
// target. Slicing keeps the round corners in shape at any card size.
UiImage* Card(Transform* parent, const std::string& name, Vec2 at, Vec2 size, bool tappable = false) {
  return ui::MakeImage(parent, name, {.rect = ui::At(at, size), .sprite = ui::RoundedSprite(Color::White()),
                                      .color = kCard, .type = UiImage::Type::Sliced, .raycastTarget = tappable});
}

// A full-screen panel under a header with a title and a close button.
CanvasGroup* FullPanel(Transform* root, const std::string& name, const std::string& title, const std::string& closeName,
                       std::function<void()> onClose, RectTransform** content) {
  // The background takes presses, so they do not fall through to the home screen behind. The
  // CanvasGroup sits on this inner rect while the panel's own component sits on the parent, so
  // fading the group leaves the component's object alone.
  RectTransform* rt = ui::MakeRect(root, name, ui::Fill());
  ui::MakeImage(rt, "bg", {.rect = ui::Fill(), .color = kBackground, .raycastTarget = true});
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  // The header spans the full width, 140 high and 30 below the top edge. It therefore ends at 170,
  // well above the content, which starts at 330.
  RectTransform* header = ui::MakeRect(rt, "header", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 140}});
  ui::MakeText(header, "title", {.rect = ui::At({0, 0}, {500, 130}), .text = title, .fontSize = 72,
                                 .color = palette::kTextLight, .style = FontStyle::Bold});
  Btn(header, closeName, {.rect = ui::Anchored({0, 0.5f}, {40, 0}, {250, 120}), .label = "返回", .fontSize = 46,
                           .role = ui::ButtonRole::Home, .icon = Icon::ArrowLeft, .onClick = std::move(onClose),
                           .clickSound = false});
  // Right below the coin and gem bar of the overlay; a tall screen's extra room stays below.
  *content = ui::MakeRect(rt, "content", ui::Anchored({0.5f, 1}, {0, -330}, {1080, 1480}));
  return group;
}

// Positions count from the middle of the screen. The skin and shop buttons, 320 wide at -180 and
// 180, run from -340 to 340 with a gap of 40, and so nearly match the 660 of the play button
// above. Handlers capture the raw home pointer, which holds because the buttons live on the canvas
// that carries the component.
void BuildHome(Transform* root, CtrHome* home) {
  RectTransform* rt = ui::MakeRect(root, "home", ui::Fill());
  home->canvasGroupHome = rt->gameObject()->AddComponent<CanvasGroup>();
  // The picture-only home button every game has at its top left.
  Btn(rt, "lobbyBtn", {.rect = ui::Anchored({0, 1}, {40, -40}, {130, 130}),
                       .role = ui::ButtonRole::Home, .icon = Icon::Home, .onClick = [home] { home->Click_Lobby(); },
                       .clickSound = false});
  Line(rt, "title", "弹球消砖块", {0, 460}, {960, 170}, 120, Color::Rgb(0xffe066));
  home->imageBall = ui::MakeImage(rt, "imageBall", {.rect = ui::At({0, 220}, {240, 240})});
  Line(rt, "bestTitle", "最高分", {0, 20}, {600, 80}, 50, Color::Rgb(0xc9ecfb));
  home->textBest = Line(rt, "textBest", "0", {0, -70}, {800, 110}, 80);
  Btn(rt, "playBtn", {.rect = ui::At({0, -290}, {660, 190}), .label = "开始游戏", .fontSize = 70,
                      .color = palette::kSuccess, .icon = Icon::Play, .onClick = [home] { home->Click_Start(); },
                      .clickSound = false});
  Btn(rt, "ballBtn", {.rect = ui::At({-180, -520}, {320, 160}), .label = "皮肤", .fontSize = 56,
                      .color = palette::kSecondaryButton, .icon = Icon::Star, .onClick = [home] { home->Click_Ball(); },
                      .clickSound = false});
  Btn(rt, "shopBtn", {.rect = ui::At({180, -520}, {320, 160}), .label = "商店", .fontSize = 56,
                      .color = palette::kSecondaryButton, .icon = Icon::Gem, .onClick = [home] { home->Click_Shop(); },
                      .clickSound = false});
}

// The dim layer catches presses beside the card, so the home buttons cannot be used while the
// panel is up. The frame's close button and both choices lead to the PanelStart created here,
// which is why the component is added before the card.
PanelStart* BuildStart(Transform* root) {
  RectTransform* rt = ui::MakeRect(root, "panelStart", ui::Fill());
  ui::MakeImage(rt, "dim", {.rect = ui::Fill(), .color = kDim, .raycastTarget = true});
  auto* panel = rt->gameObject()->AddComponent<PanelStart>();
  panel->canvasGroup = rt->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* card = ui::MakePopupFrame(rt, {.size = {880, 900}, .title = "继续上局", .onClose = [panel] { panel->Close(); }});
  ui::MakeText(card, "hint", {.rect = ui::At({0, 220}, {780, 110}), .text = "看视频从一半的回合和分数继续", .fontSize = 44});
  panel->textTurnScore = Line(card, "textTurnScore", "", {0, 100}, {780, 110}, 64, palette::kTextDark);
  // Made before the replay button so that it lies behind it. At 700 by 200 against 640 by 160, it
  // shows as a rim 30 wide at the sides and 20 above and below.
  panel->replayLight = ui::MakeImage(card, "replayLight", {.rect = ui::At({0, -70}, {700, 200}),
                                                           .sprite = ui::RoundedSprite(Color::White()),
                                                           .color = Color::Rgb(0xffe066), .type = UiImage::Type::Sliced});
  Button* replay = Btn(card, "replayBtn", {.rect = ui::At({0, -70}, {640, 160}), .label = "继续游戏", .fontSize = 56,
                                           .icon = Icon::Play, .onClick = [panel] { panel->Click_Replay(); }});
  // The field holds the whole replay button, not a small icon on it, so switching iconAds off
  // takes the button away too.
  panel->iconAds = replay->gameObject();
  Btn(card, "newGameBtn", {.rect = ui::At({0, -270}, {640, 150}), .label = "新游戏", .fontSize = 56,
                           .role = ui::ButtonRole::Secondary, .onClick = [panel] { panel->Click_Play(); },
                           .clickSound = false});
  return panel;
}

// Fills the shop from top to bottom: free offers, gem packs, coin packs. The labels go into
// parallel lists in loop order, so entry i of each list belongs to the card whose press passes i.
// Adding, dropping or reordering a card means changing those lists and the click methods together.
PanelShop* BuildShop(Transform* root) {
  RectTransform* content = nullptr;
  RectTransform* holder = ui::MakeRect(root, "panelShopRoot", ui::Fill());
  PanelShop* shop = holder->gameObject()->AddComponent<PanelShop>();
  shop->canvasGroup = FullPanel(holder, "panelShop", "商店", "shopCloseBtn", [shop] { shop->Close(); }, &content);

  shop->freeTitle = Line(content, "freeTitle", "免费", {0, 650}, {600, 70}, 46, Color::Rgb(0xc9ecfb))->gameObject();
  for (int i = 0; i < 2; ++i) {
    // Index 0 is the gem offer on the left and 1 the coin offer on the right. Click_Free receives
    // the same index, so the order has to match there.
    bool gem = i == 0;
    UiImage* offer = Card(content, "freeList[" + std::to_string(i) + "]", {gem ? -250.0f : 250.0f, 530}, {460, 150}, true);
    auto* group = offer->gameObject()->AddComponent<CanvasGroup>();
    shop->freeList[i] = group;
    ui::MakeImage(offer->transform(), "icon", {.rect = ui::Anchored({0, 0.5f}, {30, 0}, {90, 90}),
                                               .sprite = gem ? ui::IconSprite(Icon::Gem) : ui::CoinSprite()});
    // The amount is read from the shop's fields once, while building; a later change of those
    // values would not reach this label, which is not kept.
    Line(offer->transform(), "value", "+" + std::to_string(gem ? shop->freeGemValue : shop->freeCoinValue), {30, 20},
         {260, 70}, 50);
    shop->textAds_Cost.push_back(
        Line(offer->transform(), "textAds_Cost", "看视频", {30, -40}, {260, 50}, 36));
    auto* b = offer->gameObject()->AddComponent<Button>();
    b->targetGraphic = offer;
    b->onClick.AddListener([shop, i] { shop->Click_Free(i); });
  }

  // The packs, under the free offers; they move up into the offers' place when those are hidden.
  RectTransform* packs = ui::MakeRect(content, "packs", ui::Fill());
  // Both kinds of pack hang under this one rect, so moving it shifts them together, while
  // coinPacks below can also be moved alone.
  shop->packs = packs;
  RectTransform* gems = ui::MakeRect(packs, "gemPacks", ui::Fill());
  shop->gemPacks = gems->gameObject();
  Line(gems, "gemTitle", "钻石", {0, 390}, {600, 70}, 46, Color::Rgb(0xc9ecfb));
  for (int i = 0; i < 6; ++i) {
    // Three columns 340 apart and two rows 250 apart, filled row by row. Pack 4 has remainder 1
    // and quotient 1, so it lands at (0, -10), in the middle of the lower row. The division must
    // stay a whole-number one, or the rows would slant.
    Vec2 at{-340.0f + 340.0f * static_cast<float>(i % 3), 240.0f - 250.0f * static_cast<float>(i / 3)};
    UiImage* pack = Card(gems, "gemPack[" + std::to_string(i) + "]", at, {310, 220}, true);
    Transform* t = pack->transform();
    ui::MakeImage(t, "icon", {.rect = ui::At({0, 50}, {90, 90}), .sprite = ui::IconSprite(Icon::Gem)});
    shop->textGemValue.push_back(Line(t, "textGemValue", "0", {0, -20}, {280, 60}, 46));
    shop->textGemCost.push_back(Line(t, "textGemCost", "", {0, -75}, {280, 50}, 38, Color::Rgb(0xffe066)));
    shop->listTransformGem.push_back(t);
    auto* b = pack->gameObject()->AddComponent<Button>();
    b->targetGraphic = pack;
    // The index is captured by value, because the loop variable is gone by the time of a press.
    b->onClick.AddListener([shop, i] {
      PlayEffect(SoundList::sound_common_btn_in);
      shop->Click_BuyGem(i);
    });
  }

  // They move up into the gem packs' place when those are hidden.
  RectTransform* coins = ui::MakeRect(packs, "coinPacks", ui::Fill());
  shop->coinPacks = coins;
  Line(coins, "coinTitle", "金币", {0, -165}, {600, 70}, 46, Color::Rgb(0xc9ecfb));
  for (int i = 0; i < 3; ++i) {
    // One row of three at x -340, 0 and 340. The cards' top edge is at -215, clear of the title at
    // -165, and the title in turn clears the lower gem row, which ends at -120.
    UiImage* pack = Card(coins, "coinPack[" + std::to_string(i) + "]", {-340.0f + 340.0f * static_cast<float>(i), -335},
                         {310, 240}, true);
    Transform* t = pack->transform();
    ui::MakeImage(t, "icon", {.rect = ui::At({0, 60}, {90, 90}), .sprite = ui::CoinSprite()});
    shop->textCoinValue.push_back(Line(t, "textCoinValue", "0", {0, -10}, {280, 60}, 46));
    ui::MakeImage(t, "costIcon", {.rect = ui::At({-60, -75}, {50, 50}), .sprite = ui::IconSprite(Icon::Gem)});
    shop->textCoinCost.push_back(Line(t, "textCoinCost", "0", {30, -75}, {150, 50}, 40, Color::Rgb(0xffe066)));
    shop->listTransformCoin.push_back(t);
    auto* b = pack->gameObject()->AddComponent<Button>();
    b->targetGraphic = pack;
    b->onClick.AddListener([shop, i] {
      PlayEffect(SoundList::sound_common_btn_in);
      shop->Click_BuyCoin(i);
    });
  }
  // Under the coin packs when the gem packs are hidden: why no gems are sold here.
  shop->gemPacksClosed = Line(coins, "gemPacksClosed", "当前环境无法购买钻石", {0, -520}, {900, 60}, 40,
                              Color::Rgb(0xc9ecfb))->gameObject();
  return shop;
}

// Builds one skin's card with all its states at once. The cost, the video progress, the select
// label and the in-use label share the spot at (90, -40), so they are readable only when one of
// them is shown. The card gets its place from SkinSlotPosition and keeps a pointer to its panel.
PanelBallSkinList* BuildSkinEntry(Transform* list, int index, PanelBallSkin* panel) {
  UiImage* card = Card(list, "panelBallLists[" + std::to_string(index) + "]", SkinSlotPosition(index), {470, 300}, true);
  Transform* t = card->transform();
  auto* entry = card->gameObject()->AddComponent<PanelBallSkinList>();
  entry->button = card->gameObject()->AddComponent<Button>();
  entry->button->targetGraphic = card;
  entry->imageBall = ui::MakeImage(t, "imageBall", {.rect = ui::At({-130, 10}, {170, 170})});
  entry->textName = Line(t, "textName", "", {90, 80}, {260, 70}, 48);

  RectTransform* cost = ui::MakeRect(t, "objCost", ui::At({90, -40}, {260, 70}));
  // Both currency icons occupy the same place: index 0 is the coin and 1 the gem. One has to be
  // hidden for the other to be seen.
  entry->costIcon[0] = ui::MakeImage(cost, "costIcon[0]", {.rect = ui::Anchored({0, 0.5f}, {0, 0}, {60, 60}),
                                                            .sprite = ui::CoinSprite()});
  entry->costIcon[1] = ui::MakeImage(cost, "costIcon[1]", {.rect = ui::Anchored({0, 0.5f}, {0, 0}, {60, 60}),
                                                            .sprite = ui::IconSprite(Icon::Gem)});
  entry->textCost = Line(cost, "textCost", "0", {35, 0}, {180, 66}, 44, Color::Rgb(0xffe066));
  entry->objCost = cost->gameObject();

  RectTransform* ads = ui::MakeRect(t, "objAds", ui::At({90, -40}, {260, 110}));
  ui::MakeImage(ads, "sliderBg", {.rect = ui::At({0, -35}, {240, 22}), .color = Color::Rgb(0x1f2a40)});
  // Lies exactly over the dark bar made before it. Being a filled image, it can show a part of its
  // width, and the rest of the bar stays visible as what is still to go.
  entry->sliderAds = ui::MakeImage(ads, "sliderAds", {.rect = ui::At({0, -35}, {240, 22}), .color = palette::kSuccess,
                                                      .type = UiImage::Type::Filled});
  GameObject* video = ui::MakeImage(ads, "adIcon[0]", {.rect = ui::At({-90, 15}, {56, 56}),
                                                       .sprite = ui::IconSprite(Icon::Play)})->gameObject();
  GameObject* free = ui::MakeImage(ads, "adIcon[1]", {.rect = ui::At({-90, 15}, {56, 56}),
                                                      .sprite = ui::IconSprite(Icon::Gift)})->gameObject();
  // Index 0 is the play sign and 1 the gift, again in one place, so the index chosen decides which
  // picture stands beside the count.
  entry->adIcon[0] = video;
  entry->adIcon[1] = free;
  // The count's own tag sets a small size: the label is drawn enlarged so that it reads.
  entry->textAdsFree = ui::MakeText(ads, "textAdsFree", {.rect = ui::At({40, 40}, {80, 60}), .text = "", .fontSize = 20,
                                                         .color = Color::White()});
  // Size 20 drawn at 2.2 comes out like size 44, the same as the cost label. The box grows with
  // it, from 80 by 60 to 176 by 132.
  entry->textAdsFree->transform()->SetLocalScale({2.2f, 2.2f, 1});
  entry->objAds = ads->gameObject();

  entry->select = Line(t, "select", "选择", {90, -40}, {240, 66}, 44, Color::Rgb(0xc9ecfb))->gameObject();
  entry->selected = Line(t, "selected", "使用中", {90, -40}, {240, 66}, 44, palette::kSuccess)->gameObject();
  entry->panel = panel;
  return entry;
}

// The cards are not made here. The panel is given its data, its sprites, the parent rect and a
// function that builds one card, and can call that function for each place it needs.
PanelBallSkin* BuildSkins(Transform* root) {
  RectTransform* content = nullptr;
  RectTransform* holder = ui::MakeRect(root, "panelBallSkinRoot", ui::Fill());
  auto* skins = holder->gameObject()->AddComponent<PanelBallSkin>();
  skins->canvasGroup = FullPanel(holder, "panelBallSkin", "皮肤", "skinCloseBtn", [skins] { skins->Close(); }, &content);
  // The catalogue is taken first because the loop below walks it. Each sprite is filed under
  // "skin_" plus the ball's name, so a lookup has to use the same prefix.
  skins->ballDatas = SkinCatalogue();
  for (const BallSkinData& skin : skins->ballDatas)
    skins->ballSprites.emplace_back("skin_" + skin.ballName, art::Skin(skin.ballName));
  skins->listTransform = content;
  skins->pListSlot = [skins](Transform* list, int index) { return BuildSkinEntry(list, index, skins); };
  return skins;
}

// One popup serves coins, gems and skins. The two groups share the same rect in the card, one with
// a picture and a value and the other with the ball alone, so they are meant to take turns.
PopupBuy* BuildBuy(Transform* root) {
  RectTransform* rt = ui::MakeRect(root, "_PopupBuy", ui::Fill());
  ui::MakeImage(rt, "dim", {.rect = ui::Fill(), .color = kDim, .raycastTarget = true});
  auto* popup = rt->gameObject()->AddComponent<PopupBuy>();
  popup->canvasGroup = rt->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* card = ui::MakePopupFrame(rt, {.size = {820, 820}, .title = ""});
  popup->popup = card;
  // The frame makes the title itself and does not hand it out, so it is searched for. This has to
  // happen before the card gets its other texts, or the search could find one of those. The title
  // starts empty, as it depends on what is being bought.
  popup->textTitle = card->GetComponentInChildren<Text>(true);
  RectTransform* coins = ui::MakeRect(card, "coinGroup", ui::At({0, 90}, {700, 340}));
  popup->imageCoin = ui::MakeImage(coins, "imageCoin", {.rect = ui::At({0, 60}, {180, 180})});
  popup->textValue = Line(coins, "textValue", "0", {0, -110}, {600, 100}, 72, palette::kTextDark);
  popup->coinGroup = coins->gameObject();
  RectTransform* skin = ui::MakeRect(card, "ballSkinGroup", ui::At({0, 90}, {700, 340}));
  popup->imageBall = ui::MakeImage(skin, "imageBall", {.rect = ui::At({0, 0}, {240, 240})});
  popup->ballSkinGroup = skin->gameObject();
  // One picture per pack, three for coins and six for gems, matching the shop's card counts, so
  // that a pack's index can pick its picture. A pack added to the shop needs an entry here as
  // well.
  for (int i = 0; i < 3; ++i) popup->spriteCoin.push_back(ui::CoinSprite());
  for (int i = 0; i < 6; ++i) popup->spriteGem.push_back(ui::IconSprite(Icon::Gem));
  Btn(card, "buttonOK", {.rect = ui::At({-190, -280}, {330, 140}), .label = "确定",
                         .onClick = [popup] { popup->Click_OK(); }});
  Btn(card, "buttonCancel", {.rect = ui::At({190, -280}, {330, 140}), .label = "取消", .role = ui::ButtonRole::Secondary,
                             .onClick = [popup] { popup->Click_Cancel(); }, .clickSound = false});
  return popup;
}

}  // namespace

// Sounds are registered before the managers are fetched and before any button exists. The results
// of both Instance calls are dropped here; the calls themselves are what counts.
void BuildHomeScene() {
  SoundList::Register();
  SoundManager::Instance();
  PlayManager::Instance();
  GameObject* cameraObj = GameObject::Create("Main Camera");
  cameraObj->tag = "MainCamera";
  // Ten units back on z, so that what lies at z 0 is in front of the camera and not on it.
  cameraObj->transform()->SetPosition({0, 0, -10});
  cameraObj->AddComponent<Camera>()->backgroundColor = kBackground;

  Canvas* canvas = CreateCanvas({.name = "CtrHome", .sortingOrder = 10});
  Transform* root = canvas->transform();
  ui::MakeImage(root, "background", {.rect = ui::Fill(), .color = kBackground});
  // The component is added before the screens because the home buttons' handlers capture it. Its
  // panel fields are still empty at this point and are filled by the calls below.
  auto* home = canvas->gameObject()->AddComponent<CtrHome>();
  BuildHome(root, home);
  home->panelStart = BuildStart(root);
  home->panelShop = BuildShop(root);
  home->panelBallSkin = BuildSkins(root);
  // Built last so that the purchase popup covers the shop and the skin list, the panels it is
  // opened from.
  home->_PopupBuy = BuildBuy(root);
}

}  // namespace mg::brickball
