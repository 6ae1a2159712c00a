/*
 * Lets the player choose boosters before a level and get missing ones. FillStartPopup puts a bar
 * of three buttons into the start popup; a press toggles an owned booster or opens the shop for
 * one that is not owned. The shop sells it for coins or a video and reports success through onGot,
 * which selects it in the bar. The bar keeps its choice as a bit mask and passes it to Boosters on
 * every refresh, so the armed set follows what the buttons show.
 */
#include "puzzle_match/booster_popups.h"

#include "lobby/base_scene.h"
#include "lobby/card_rows.h"
#include "lobby/play_sound.h"
#include "lobby/start_game_popup.h"
#include "lobby/widgets.h"
#include "puzzle_match/booster_art.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::puzzlematch {
namespace {

// The video button with the space above it, under the coin button.
constexpr float kVideoRowPitch = 145;

}  // namespace

// Fills the card for one booster and remembers it for both buy buttons, so it must run before
// either can be pressed.
void BoosterShopPopup::Show(Booster b) {
  booster_ = b;
  if (icon) icon->sprite = art::BoosterSprite(b);
  if (nameText) nameText->text = Info(b).name;
  if (whatText) whatText->text = Info(b).what;
  if (ownedText) ownedText->text = "已有 " + std::to_string(Boosters::Owned(b)) + " 个";
  if (coinBtn)
    if (Transform* t = coinBtn->transform()->Find("Text"))
      if (auto* label = t->gameObject()->GetComponent<Text>()) label->text = "购买  " + std::to_string(Price(b));
  // Without a host that can show one, a video button would lead nowhere; the card closes up
  // over the coins, with the close button as the way back.
  if (videoBtn) ui::SetRowShown(videoBtn->gameObject(), Boosters::VideoAvailable(), kVideoRowPitch);
}

void BoosterShopPopup::Got() {
  // Set before anything else, so that another press or a late video answer cannot report a second
  // success.
  done_ = true;
  PlaySound::Play("coin");
  // Copied out because the popup may be gone after Close; from there on only the local is used.
  auto got = onGot;
  Close();
  if (got) got();
}

void BoosterShopPopup::OnCoinPressed() {
  if (done_) return;
  if (!Boosters::BuyWithCoins(booster_)) {
    if (messageText) messageText->text = "金币不足";
    PlaySound::Play("error");
    return;
  }
  Got();
}

void BoosterShopPopup::OnVideoPressed() {
  // A host that errors never answers: the buttons stay ready rather than wait for it.
  if (done_) return;
  // The answer can come after the popup has been closed, so the callback holds a Ref and looks the
  // popup up again instead of keeping this.
  Ref<BoosterShopPopup> self(this);
  Boosters::GetWithVideo(booster_, [self](bool got) {
    BoosterShopPopup* popup = self.Get();
    // A purchase with coins may have finished the popup while the video ran; its success has been
    // reported already.
    if (!popup || popup->done_) return;
    if (got) {
      popup->Got();
      return;
    }
    if (popup->messageText) popup->messageText->text = "视频未看完，未获得道具";
  });
}

void OpenBoosterShop(BaseScene* scene, Booster b, std::function<void()> onGot) {
  if (!scene) return;
  scene->OpenPopup<BoosterShopPopup>(kBoosterShopPopup, [b, onGot](BoosterShopPopup* p) {
    p->Show(b);
    // Set for each opening, so the popup reports to whoever asked for it this time.
    p->onGot = onGot;
  }, true);
}

BoosterButton MakeBoosterButton(Transform* parent, const std::string& name, Booster b, Vec2 at, float side,
                                std::function<void()> onClick) {
  BoosterButton out;
  // All parts are sized from the side, so one layout serves any button size. At side 190 the icon
  // is about 104 wide and the name's font 34.
  out.button = ui::MakeButton(parent, name, {.rect = ui::At(at, {side, side}), .color = palette::kPanel, .onClick = std::move(onClick)});
  Transform* t = out.button->transform();
  ui::MakeImage(t, "Icon", {.rect = ui::At({0, side * 0.1f}, {side * 0.55f, side * 0.55f}), .sprite = art::BoosterSprite(b)});
  Text* label = ui::MakeText(t, "Name", {.rect = ui::At({0, -side * 0.33f}, {side * 0.95f, side * 0.26f}), .text = Info(b).name,
                                         .fontSize = static_cast<int>(side * 0.18f), .style = FontStyle::Bold});
  // The name and the count leave presses to the button beneath them.
  label->raycastTarget = false;
  // Centred 0.36 of the side from the middle and just as wide, the badge reaches 0.54 and so
  // sticks out a little past the button's corner.
  UiImage* badge = ui::MakeImage(t, "Badge", {.rect = ui::At({side * 0.36f, side * 0.36f}, {side * 0.36f, side * 0.36f}),
                                              .sprite = ui::CircleSprite(palette::kDangerDeep)});
  out.count = ui::MakeText(badge->transform(), "count", {.rect = ui::Fill(), .fontSize = static_cast<int>(side * 0.2f),
                                                         .color = palette::kTextLight, .style = FontStyle::Bold});
  out.count->raycastTarget = false;
  out.count->horizontalOverflow = HorizontalWrapMode::Overflow;
  out.chosen = ui::MakeImage(t, "chosen", {.rect = ui::At({-side * 0.36f, side * 0.36f}, {side * 0.34f, side * 0.34f}),
                                           .sprite = ui::IconSprite(Icon::Check, palette::kPrimaryButton)})
                   ->gameObject();
  out.chosen->SetActive(false);
  return out;
}

void ShowCount(const BoosterButton& button, Booster b, bool chosen) {
  int owned = Boosters::Owned(b);
  // A plus sign instead of 0 tells the player that a press leads to getting one.
  if (button.count) button.count->text = owned > 0 ? std::to_string(owned) : "+";
  if (button.chosen) button.chosen->SetActive(chosen);
}

void StartBoosterBar::OnPressed(int i) {
  if (i < 0 || i >= 3) return;
  Booster b = kPreLevelBoosters[i];
  // One bit per kind, by its enum value and not by its place in the bar: a kind with value 4 is
  // bit 16.
  int bit = 1 << static_cast<int>(b);
  // Deselecting comes first, so a chosen booster can be dropped whatever the owned count is.
  if (chosen_ & bit) {
    chosen_ &= ~bit;
  } else if (Boosters::Owned(b) > 0) {
    chosen_ |= bit;
  } else {
    auto* popup = gameObject()->GetComponentInParent<Popup>();
    // The shop answers later, when the start popup and its bar may be gone.
    Ref<StartBoosterBar> self(this);
    OpenBoosterShop(popup ? popup->parentScene : nullptr, b, [self, bit] {
      if (StartBoosterBar* bar = self.Get()) {
        // Selects what was just bought without another press. Refresh then updates the count and
        // arms it.
        bar->chosen_ |= bit;
        bar->Refresh();
      }
    });
  }
  Refresh();
}

void StartBoosterBar::Refresh() {
  for (int i = 0; i < 3; ++i) {
    Booster b = kPreLevelBoosters[i];
    ShowCount(buttons[i], b, chosen_ & (1 << static_cast<int>(b)));
  }
  // Hands over the whole mask, so a deselected booster is disarmed as well.
  Boosters::SetArmed(chosen_);
}

void FillStartPopup(StartGamePopup& popup, int, GameModel model) {
  // Before the early return on purpose: a choice made for an earlier level must not stay armed
  // when the popup opens for another mode or has no room for the bar.
  Boosters::SetArmed(0);
  if (model != GameModel::levelModel || !popup.extrasArea) return;
  Transform* area = popup.extrasArea;
  // The popup can be filled more than once; without this a second bar would lie over the first.
  if (Transform* old = area->Find("boosterBar")) Destroy(old->gameObject());
  RectTransform* row = ui::MakeRect(area, "boosterBar", ui::Fill());
  auto* bar = row->gameObject()->AddComponent<StartBoosterBar>();
  ui::MakeText(row, "boosterTitle", {.rect = ui::At({0, 100}, {760, 50}), .text = "开局道具", .fontSize = 38,
                                     .color = palette::kTextMuted});
  // Centres at x -250, 0 and 250 with buttons 190 wide leave gaps of 60. The bar can be captured
  // directly because the buttons are its own children.
  for (int i = 0; i < 3; ++i)
    bar->buttons[i] = MakeBoosterButton(row, "boosterBtns[" + std::to_string(i) + "]", kPreLevelBoosters[i],
                                        {-250.0f + 250 * i, -25}, 190, [bar, i] { bar->OnPressed(i); });
  bar->Refresh();
}

namespace {

// Builds the shop card without a booster; Show fills in the picture, the texts and the price at
// each opening. The handlers keep a plain pointer to the popup because their buttons sit inside
// it.
GameObject* BuildShop(Transform* parent) {
  auto* popup = ui::MakeRect(parent, "PuzzleMatchBoosterShop", ui::Fill())->gameObject()->AddComponent<BoosterShopPopup>();
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 980}, .title = "道具", .onClose = [popup] { popup->Close(); }});
  popup->icon = ui::MakeImage(frame, "icon", {.rect = ui::At({0, 240}, {190, 190})});
  popup->nameText = ui::MakeText(frame, "nameText", {.rect = ui::At({0, 100}, {740, 80}), .fontSize = 56, .style = FontStyle::Bold});
  popup->whatText = ui::MakeText(frame, "whatText", {.rect = ui::At({0, 10}, {740, 100}), .fontSize = 42});
  popup->ownedText = ui::MakeText(frame, "ownedText", {.rect = ui::At({0, -70}, {740, 60}), .fontSize = 40, .color = palette::kTextMuted});
  popup->messageText = ui::MakeText(frame, "messageText", {.rect = ui::At({0, -135}, {740, 60}), .fontSize = 42, .color = palette::kDanger});
  popup->coinBtn = ui::MakeButton(frame, "coinBtn", {.rect = ui::At({0, -225}, {560, 130}), .label = "购买", .fontSize = 48,
                                                     .icon = Icon::Coin, .onClick = [popup] { popup->OnCoinPressed(); }});
  // Its centre is 145 below the coin button's, the same as kVideoRowPitch, by which Show closes
  // the card up when no video is available. Move the two together.
  popup->videoBtn = ui::MakeButton(frame, "videoBtn", {.rect = ui::At({0, -370}, {560, 120}), .label = "看视频免费领取", .fontSize = 44,
                                                       .role = ui::ButtonRole::Secondary, .icon = Icon::Play,
                                                       .onClick = [popup] { popup->OnVideoPressed(); }});
  return popup->gameObject();
}

}  // namespace

// Has to run before the first OpenBoosterShop, which asks for the popup by this name.
void RegisterBoosterPopups(Engine& engine) { engine.RegisterTemplate(kBoosterShopPopup, BuildShop); }

}  // namespace mg::puzzlematch
