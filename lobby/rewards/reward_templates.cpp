/*
 * Builds the object trees of the five reward popups: daily sign-in, redeem code, review,
 * recommendations and side-bar welfare. Each builder makes a root that fills its parent, adds the
 * popup's component to it, lays a titled frame on it and fills the frame with pictures, texts and
 * buttons. The parts a popup works with later are stored in its fields, and the root object is
 * returned. Positions are offsets from the parent's centre with y upwards, and a part made later
 * is drawn over those made before it.
 */
#include "lobby/rewards/reward_templates.h"

#include <algorithm>
#include <string>

#include "lobby/rewards/redeem_code_table.h"
#include "lobby/rewards/reward_art.h"
#include "lobby/rewards/ui_dy_xian_shi_fu_li_popup.h"
#include "lobby/rewards/ui_sign_panel.h"
#include "lobby/rewards/ui_wx_dui_huan_ma.h"
#include "lobby/rewards/ui_wx_game_tui_jian.h"
#include "lobby/rewards/ui_wx_ping_jia.h"
#include "lobby/rewards/wx_inputs.h"
#include "lobby/play_sound.h"
#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/input_field.h"

namespace mg::RewardTemplates {
namespace {

// The popup's root covers the canvas, so its frame centres on the screen.
template <class T>
T* MakePopupRoot(Transform* parent, const std::string& name) {
  return ui::MakeRect(parent, name, ui::Fill())->gameObject()->AddComponent<T>();
}

// The close button is wired by the popup when it starts, as every reward popup does.
Button* MakeCloseButton(Transform* frame) { return ui::MakeCloseButton(frame, "closeBtn", nullptr); }

// A big coin (or other icon) on a soft glow, with an amount under it.
Text* MakePrize(Transform* frame, Vec2 at, float size, Sprite icon, const std::string& amount, const std::string& name) {
  // The glow comes first so the icon lies over it; a 160 icon gets a glow of 160 * 1.7 = 272.
  ui::MakeImage(frame, "glow", {.rect = ui::At(at, {size * 1.7f, size * 1.7f}), .sprite = RewardArt::Glow()});
  ui::MakeImage(frame, "prizeIcon", {.rect = ui::At(at, {size, size}), .sprite = icon});
  // The amount is centred 50 below the icon's lower edge: for a 160 icon at y 30 that is 30 - 80 -
  // 50 = -100.
  return ui::MakeText(frame, name, {.rect = ui::At({at.x, at.y - size * 0.5f - 50}, {500, 80}), .text = amount,
                                    .fontSize = 56, .color = palette::kTextGold, .style = FontStyle::Bold});
}

// ---- daily sign-in ------------------------------------------------------------------------

constexpr Vec2 kSignFrame{960, 1520};

// Where a rung's parts sit: stacked on the small cards, in a row on the wide seventh.
struct RungLayout {
  ui::RectDef day, icon, amount, pill, check, claimedText;
  int claimedFont = 40;
};

// Turns a card's size into part positions measured from the card's centre. The pill place serves
// both the claim button's face and the "later" pill, so the two occupy the same spot.
RungLayout LayoutFor(Vec2 size, bool wide) {
  const float h = size.y;
  if (wide) {
    // Half the width, so -x is the left edge and x the right. On the 840 wide card x is 420: day
    // and icon sit at -290, the pill at 270, the check at 205 and the claimed text at 325.
    const float x = size.x / 2;
    return {.day = ui::At({-x + 130, h / 2 - 50}, {200, 60}),
            .icon = ui::At({-x + 130, -25}, {150, 150}),
            .amount = ui::At({0, 0}, {360, 90}),
            .pill = ui::At({x - 150, 0}, {220, 80}),
            .check = ui::At({x - 215, 0}, {110, 110}),
            .claimedText = ui::At({x - 95, 0}, {150, 80}),
            .claimedFont = 44};
  }
  // The icon scales with the card's height up to 120. A height of 340 gives 122.4, so the cap
  // applies; a height of 300 would give 108.
  const float icon = std::min(120.0f, h * 0.36f);
  // On a 260 by 340 card the day is at y 130, the icon at 40.8, the amount at -54.4 and the pill
  // at -120, 220 wide. claimedFont keeps its default of 40.
  return {.day = ui::At({0, h / 2 - 40}, {size.x - 20, 60}),
          .icon = ui::At({0, h * 0.12f}, {icon, icon}),
          .amount = ui::At({0, -h * 0.16f}, {size.x - 20, 60}),
          .pill = ui::At({0, -h / 2 + 50}, {std::min(220.0f, size.x - 40), 70}),
          .check = ui::At({0, h * 0.08f}, {icon, icon}),
          .claimedText = ui::At({0, -h / 2 + 50}, {std::min(220.0f, size.x - 40), 70})};
}

// Builds one card with the parts for all three states (claimable, later, claimed) and appends one
// entry to each of the panel's four lists. A list position equals the rung's index only if rungs
// are made in order from 0, without gaps.
void MakeRung(UISignPanel* panel, Transform* frame, int index, Vec2 at, Vec2 size) {
  // The last rung gets the wide layout, the warmer card and the gift icon. Its size comes from the
  // caller, so a change of kRungCount also needs new positions in BuildSignPanel.
  const bool bigPrize = index == SignInLadder::kRungCount - 1;
  const std::string i = std::to_string(index);
  const RungLayout layout = LayoutFor(size, bigPrize);
  UiImage* card = ui::MakeImage(frame, "rung" + i, {.rect = ui::At(at, size), .sprite = RewardArt::RungCard(bigPrize),
                                                    .type = UiImage::Type::Sliced});
  Transform* t = card->transform();
  // Claimable: the whole card is the button, lit gold, with a green "领取" on it. It is made
  // first so the card's day and amount are drawn over its glow, not under it.
  UiImage* glow = ui::MakeImage(t, "sureBtns[" + i + "]", {.rect = ui::Fill(), .sprite = RewardArt::ClaimGlow(),
                                                           .type = UiImage::Type::Sliced, .raycastTarget = true});
  // The pill is only the visible face; taps are taken by the glow, which covers the card.
  UiImage* face = ui::MakeImage(glow->transform(), "face", {.rect = layout.pill, .sprite = ui::ButtonSprite(ui::ButtonColor(ui::ButtonRole::Main)),
                                                            .type = UiImage::Type::Sliced});
  ui::MakeText(face->transform(), "Text", {.rect = ui::Fill(), .text = "领取", .fontSize = 40, .color = palette::kTextLight,
                                           .style = FontStyle::Bold, .outline = ui::OutlineOn(palette::kPrimaryButton)});
  auto* button = glow->gameObject()->AddComponent<Button>();
  button->targetGraphic = glow;
  // Only the click sound is attached here; the button is handed to the panel through sureBtns.
  button->onClick.AddListener([] { PlaySound::Play("button_click"); });
  panel->sureBtns.push_back(button);
  // Indexes start at 0 and days at 1, so rung 0 reads "第1天".
  ui::MakeText(t, "dayText", {.rect = layout.day, .text = "第" + std::to_string(index + 1) + "天", .fontSize = 42,
                              .style = FontStyle::Bold});
  if (bigPrize) {
    // Works on a copy, so the icon below keeps its own size: 150 for the icon, 270 for the halo.
    ui::RectDef halo = layout.icon;
    halo.size = halo.size * 1.8f;
    ui::MakeImage(t, "glow", {.rect = halo, .sprite = RewardArt::Glow()});
  }
  ui::MakeImage(t, "icon", {.rect = layout.icon, .sprite = bigPrize ? ui::IconSprite(Icon::Gift) : ui::CoinSprite()});
  // Made without text: the amount is to be filled in through awardCountTexts.
  panel->awardCountTexts.push_back(ui::MakeText(t, "awardCountTexts[" + i + "]",
                                                {.rect = layout.amount, .fontSize = bigPrize ? 64 : 44,
                                                 .color = palette::kTextGold, .style = FontStyle::Bold}));

  // Later: a grey pill with its text.
  UiImage* later = ui::MakeImage(t, "nextLingQuObj[" + i + "]", {.rect = layout.pill, .sprite = ui::RoundedSprite(palette::kDisabled),
                                                                .type = UiImage::Type::Sliced});
  ui::MakeText(later->transform(), "Text", {.rect = ui::Fill(), .text = "累计可领", .fontSize = 34});
  panel->nextLingQuObj.push_back(later->gameObject());

  // Claimed: the card greys over, with a check and its text.
  UiImage* claimed = ui::MakeImage(t, "yiLingQuObj[" + i + "]", {.rect = ui::Fill(), .sprite = RewardArt::ClaimedVeil(),
                                                                .type = UiImage::Type::Sliced});
  ui::MakeImage(claimed->transform(), "check", {.rect = layout.check, .sprite = ui::IconSprite(Icon::Check, palette::kSuccess)});
  ui::MakeText(claimed->transform(), "Text", {.rect = layout.claimedText, .text = "已领取", .fontSize = layout.claimedFont,
                                              .color = palette::kTextLight, .style = FontStyle::Bold});
  // The veil is the last part made on the card, so it greys the day, icon and amount beneath it.
  panel->yiLingQuObj.push_back(claimed->gameObject());

}

}  // namespace

GameObject* BuildSignPanel(Transform* parent) {
  auto* panel = MakePopupRoot<UISignPanel>(parent, "UISignPanel");
  RectTransform* frame = ui::MakePopupFrame(panel->transform(), {.size = kSignFrame, .title = "每日签到"});
  ui::MakeText(frame, "subtitle", {.rect = ui::At({0, 540}, {860, 70}), .text = "每天签到领金币，第7天领大礼",
                                   .fontSize = 40});
  const Vec2 card{260, 340};
  // Fills two rows of three, left to right. Rung 4, for example, has 4 % 3 - 1 = 0 and so lands at
  // x 0, y -50. Steps of 290 and 370 between cards of 260 by 340 leave gaps of 30 both ways.
  for (int i = 0; i < 6; ++i) {
    const float x = (i % 3 - 1) * 290.0f;
    const float y = i < 3 ? 320.0f : -50.0f;
    MakeRung(panel, frame, i, {x, y}, card);
  }
  // As wide as a row above: 3 * 260 + 2 * 30 = 840. Its top edge is at -270, 50 below the second
  // row, whose bottom is at -220. It must come after the loop to be entry 6 in the panel's lists.
  MakeRung(panel, frame, 6, {0, -420}, {840, 300});
  ui::MakeText(frame, "footnote", {.rect = ui::At({0, -650}, {860, 60}), .text = "断签不清零，每日可领一次",
                                   .fontSize = 36, .color = palette::kTextMuted});
  panel->closeBtn = MakeCloseButton(frame);
  return panel->gameObject();
}

// ---- redeem codes -------------------------------------------------------------------------

GameObject* BuildRedeem(Transform* parent) {
  auto* popup = MakePopupRoot<UIWxDuiHuanMa>(parent, "UIWxDuiHuanMa");
  RectTransform* frame = ui::MakePopupFrame(popup->transform(), {.size = {900, 820}, .title = "兑换码"});
  ui::MakeImage(frame, "gift", {.rect = ui::At({0, 190}, {130, 130}), .sprite = ui::IconSprite(Icon::Gift)});
  ui::MakeText(frame, "hint", {.rect = ui::At({0, 80}, {780, 70}), .text = "输入兑换码，领取金币奖励", .fontSize = 42});
  // Spaces are dropped before a code is looked up, so the limit leaves room for a code padded
  // with plenty of them; it only stops a pasted essay from slowing the field down.
  ui::MakeImage(frame, "inputRim", {.rect = ui::At({0, -40}, {732, 142}), .sprite = ui::RoundedSprite(palette::kPanelEdge),
                                    .type = UiImage::Type::Sliced});
  // Made after the rim and 12 smaller each way, so a 6 unit border of the rim shows around it.
  InputField* field = ui::MakeInputField(frame, "DuiHuanMaInputField",
                                         {.rect = ui::At({0, -40}, {720, 130}), .placeholder = "请输入兑换码",
                                          .fontSize = 50, .characterLimit = 256});
  // The helper sits on the field's own object and is given the field to work on.
  field->gameObject()->AddComponent<WxInputs>()->input = field;
  popup->DuiHuanMaInputField = field;
  popup->sureBtn = ui::MakeButton(frame, "sureBtn", {.rect = ui::At({0, -230}, {420, 140}), .label = "兑换"});
  popup->closeBtn = MakeCloseButton(frame);
  // Code and coins are appended together, so the two lists stay parallel: position i in one
  // belongs to position i in the other. Table order is kept because RedeemCodes::Redeem counts the
  // first occurrence of a code. The lists are filled as the popup is built.
  for (const RedeemEntry& entry : RedeemCodeTable::Shared()) {
    popup->duiHuanMaList.push_back(entry.code);
    popup->duiHuanMaProCountList.push_back(entry.coins);
  }
  return popup->gameObject();
}

// ---- review -------------------------------------------------------------------------------

GameObject* BuildReview(Transform* parent) {
  auto* popup = MakePopupRoot<UIWxPingJia>(parent, "UIWxPingJia");
  RectTransform* frame = ui::MakePopupFrame(popup->transform(), {.size = {900, 900}, .title = "好评有礼"});
  // Five stars centred on the card: x runs from -240 to 240 in steps of 120, leaving 20 between
  // them.
  for (int i = 0; i < 5; ++i)
    ui::MakeImage(frame, "star" + std::to_string(i), {.rect = ui::At({(i - 2) * 120.0f, 230}, {100, 100}),
                                                     .sprite = ui::IconSprite(Icon::Star)});
  ui::MakeText(frame, "hint", {.rect = ui::At({0, 110}, {780, 70}), .text = "喜欢这款游戏吗？给个好评吧", .fontSize = 42});
  // The text is made from kAward, so the amount shown follows that constant.
  MakePrize(frame, {0, -20}, 120, ui::CoinSprite(), "x " + std::to_string(UIWxPingJia::kAward), "awardText");
  popup->sureBtn = ui::MakeButton(frame, "sureBtn", {.rect = ui::At({0, -290}, {420, 140}), .label = "去评价"});
  popup->closeBtn = MakeCloseButton(frame);
  return popup->gameObject();
}

// ---- recommendations ----------------------------------------------------------------------

struct Recommendation {
  const char* name;
  const char* appid;  // the host's id of the mini-program; release builds set the real ones
  Icon icon;
  int colour;         // palette block
};

// The order here sets each tile's place and the number in its object name. The grid in
// BuildRecommendations has four places: a fifth entry would get x -200, y -280, on top of the
// third.
constexpr Recommendation kRecommendationList[] = {
    {"方块消消乐", "minigames.recommend.blocks", Icon::Star, 5},
    {"欢乐合成", "minigames.recommend.merge", Icon::Heart, 0},
    {"趣味推箱", "minigames.recommend.boxes", Icon::Gift, 3},
    {"冲榜挑战", "minigames.recommend.trophy", Icon::Trophy, 6},
};

GameObject* BuildRecommendations(Transform* parent) {
  auto* popup = MakePopupRoot<UIWxGameTuiJian>(parent, "UIWxGameTuiJian");
  RectTransform* frame = ui::MakePopupFrame(popup->transform(), {.size = {920, 1040}, .title = "更多好玩"});
  int index = 0;
  for (const Recommendation& r : kRecommendationList) {
    // Even indexes go left and odd ones right; the first two form the upper row. Index 3 gives
    // 200, -280. Tiles of 360 leave 40 between columns and rows.
    const Vec2 at{(index % 2 == 0 ? -200.0f : 200.0f), (index < 2 ? 120.0f : -280.0f)};
    UiImage* tile = ui::MakeImage(frame, "tuiJianBtns[" + std::to_string(index) + "]",
                                  {.rect = ui::At(at, {360, 360}), .sprite = RewardArt::Tile(),
                                   .type = UiImage::Type::Sliced, .raycastTarget = true});
    UiImage* badge = ui::MakeImage(tile->transform(), "badge", {.rect = ui::At({0, 40}, {200, 200}),
                                                                .sprite = ui::RoundedSprite(palette::Block(r.colour)),
                                                                .type = UiImage::Type::Sliced});
    ui::MakeImage(badge->transform(), "icon", {.rect = ui::At({0, 0}, {130, 130}), .sprite = ui::IconSprite(r.icon, palette::kTextLight)});
    ui::MakeText(tile->transform(), "name", {.rect = ui::At({0, -120}, {340, 70}), .text = r.name, .fontSize = 42,
                                             .style = FontStyle::Bold});
    auto* button = tile->gameObject()->AddComponent<Button>();
    // The tile is a plain image turned into a button, so its graphic has to be set by hand.
    button->targetGraphic = tile;
    const std::string appid = r.appid;
    // The host may open nothing (none attached, or it refuses): the tap is still heard.
    button->onClick.AddListener([] { PlaySound::Play("button_click"); });
    // Each handler holds its own copy of the id, so it doesn't depend on the loop variable. The
    // popup is held as a raw pointer; the button is built under that popup's root, in the same
    // tree.
    button->onClick.AddListener([popup, appid] { popup->OnClickNavigateToMini(appid); });
    ++index;
  }
  // Made after the tiles, so it is drawn above anything it overlaps.
  popup->closeBtn = MakeCloseButton(frame);
  return popup->gameObject();
}

// ---- daily side-bar welfare ---------------------------------------------------------------

GameObject* BuildWelfare(Transform* parent) {
  auto* popup = MakePopupRoot<UIDyXianShiFuLiPopup>(parent, "UIDyXianShiFuLiPopup");
  RectTransform* frame = ui::MakePopupFrame(popup->transform(), {.size = {900, 960}, .title = "侧边栏福利"});
  ui::MakeText(frame, "hint", {.rect = ui::At({0, 230}, {780, 140}), .text = "从侧边栏进入游戏\n每天可领取一次金币",
                               .fontSize = 42});
  // The same prize block as in the review popup, only larger, with the amount taken from
  // DailyWelfare::kAward.
  MakePrize(frame, {0, 30}, 160, ui::CoinSprite(), "x " + std::to_string(DailyWelfare::kAward), "awardText");
  Button* claim = ui::MakeButton(frame, "lingQuBtn", {.rect = ui::At({0, -300}, {460, 140}), .label = "今日可领取", .fontSize = 48});
  popup->lingQuBtn = claim;
  // MakeButton returns the button and not its label, so the text is fetched from the button's
  // children; the popup can then reach the wording as well as the button.
  popup->lingQuText = claim->GetComponentInChildren<Text>(true);
  popup->closeBtn = MakeCloseButton(frame);
  return popup->gameObject();
}

}  // namespace mg::RewardTemplates
