/*
 * Builds the win, lose and quit popups in code and answers their buttons. RegisterResultPopups
 * hands the builders to the engine; a builder creates the popup's root component, fills its widget
 * fields and wires the buttons to its handlers. The win popup is then filled by Show and changes
 * scenes itself, while the lose and quit popups pass the player's choice to callbacks set from
 * outside. Flags on the popup keep a second press or a repeated host answer from paying or
 * charging twice.
 */
#include "puzzle_match/result_popups.h"

#include "host_bridge/adsdk.h"
#include "lobby/alert_popup.h"
#include "lobby/base_scene.h"
#include "lobby/card_rows.h"
#include "lobby/coins_system.h"
#include "lobby/file_utils.h"
#include "lobby/game_data.h"
#include "lobby/play_sound.h"
#include "lobby/popup_style.h"
#include "lobby/widgets.h"
#include "puzzle_match/level_data.h"
#include "puzzle_match/level_progress.h"
#include "puzzle_match/puzzle_match_sounds.h"
#include "puzzle_match/scene_transitions.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg::puzzlematch {
namespace {

// Opens an alert through the popup's own scene; without a parent scene the message is dropped. The
// text is captured by value, so the setup callback does not depend on the caller's string.
void Message(Popup* popup, const std::string& text) {
  if (!popup->parentScene) return;
  popup->parentScene->OpenPopup<AlertPopup>("Popups/AlertPopup", [text](AlertPopup* p) { p->SetText(text); }, true);
}

}  // namespace

// Fills the card for one result. The best score is shown only for a challenge, and a reward of
// zero or less leaves its line blank.
void PuzzleMatchWinPopup::Show(int litStars, int score, int reward, bool challenge, int best) {
  // Kept because OnHomeButtonPressed later picks its destination by it, so Show has to run before
  // the buttons are used.
  challenge_ = challenge;
  if (titleText) titleText->text = challenge ? "挑战结束" : "过关啦！";
  if (scoreText) {
    scoreText->text = "得分 " + FormatThousands(score);
    if (challenge) scoreText->text += "\n最高分 " + FormatThousands(best);
  }
  auto label = [](Button* b, const char* text) {
    // A missing button, or one without a child called "Text", is passed over and keeps the caption
    // it was built with.
    if (Transform* t = b ? b->transform()->Find("Text") : nullptr)
      if (auto* caption = t->gameObject()->GetComponent<Text>()) caption->text = text;
  };
  label(homeBtn, challenge ? "大厅" : "地图");
  label(nextBtn, challenge ? "再来一局" : "下一关");
  if (rewardText) rewardText->text = reward > 0 ? "奖励金币 +" + std::to_string(reward) : "";
  // No host, no share: the button would do nothing.
  if (shareBtn) shareBtn->gameObject()->SetActive(!rewarded_ && ADSDK::Ins && ADSDK::Ins->IsShareAvailable());
  // Must follow the share button's SetActive, because the layout is read from whether that button
  // is active.
  FitToButtons();
  for (int i = 0; i < 3; ++i) {
    GameObject* star = stars[i];
    if (!star) continue;
    bool lit = i < litStars;
    star->SetActive(lit);
    if (!lit) continue;
    // Scaled to nothing first, so a lit star stays unseen until its delay has passed. The three
    // start at 0.25, 0.45 and 0.65 seconds, and the chime below uses the same delay to land with
    // its star.
    star->transform()->SetLocalScale({0, 0, 1});
    float delay = 0.25f + 0.2f * static_cast<float>(i);
    DOScale(star->transform(), 1.0f, 0.35f).SetEase(Ease::OutBack).SetDelay(delay);
    DOVirtual::DelayedCall(star, delay, [] { sounds::Play(sounds::kStar); });
  }
}

// Closes or reopens the gap of the share row. Sizes and positions are worked out from the
// constants, not from the current layout, so repeated calls do not add up. A missing share button
// counts as a hidden one.
void PuzzleMatchWinPopup::FitToButtons() {
  const float lift = shareBtn && shareBtn->gameObject()->activeSelf() ? 0 : kShareRowHeight;
  if (frame) {
    frame->SetSizeDelta({frame->sizeDelta().x, kFrameHeight - lift});
    // The frame hangs from its top edge, so half its height above the middle centres it: a frame
    // 1000 high has its top at 500 and its bottom at -500.
    frame->SetAnchoredPosition({0, (kFrameHeight - lift) / 2});  // centred on the screen
  }
  for (Button* button : {homeBtn, nextBtn}) {
    if (!button) continue;
    auto* rt = static_cast<RectTransform*>(button->transform());
    // Anchored to the frame's top, where y runs negative downwards. With the share row gone the
    // lift puts both buttons at exactly the height the share button had.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, -kLastRowFromTop + lift});
  }
}

void PuzzleMatchWinPopup::Start() {
  Popup::Start();
  if (ADSDK::Ins) ADSDK::Ins->StopVideo();
}

void PuzzleMatchWinPopup::OnShareButtonPressed() {
  if (!ADSDK::Ins || rewarded_) return;
  // The host may answer after the popup is gone, so the callbacks hold a Ref and check it instead
  // of capturing this.
  Ref<PuzzleMatchWinPopup> self(this);
  ADSDK::Ins->ShareVideo(
      [self] {
        PuzzleMatchWinPopup* popup = self.Get();
        // A host may answer twice; the reward is paid once.
        if (!popup || popup->rewarded_) return;
        // Set before paying, so a second answer stops at the check above. It also makes a later
        // Show keep the share button hidden.
        popup->rewarded_ = true;
        rewards::Pay(kShareReward);
        PlaySound::Play("coin");
        if (popup->shareBtn) popup->shareBtn->gameObject()->SetActive(false);
        // Runs after the button is hidden, so that the frame shrinks and the last row moves up.
        popup->FitToButtons();
        Message(popup, "分享成功，奖励已发放。");
      },
      [self](const std::string& text) {
        // A failure leaves rewarded_ unset, so the player can try to share again.
        if (PuzzleMatchWinPopup* popup = self.Get()) Message(popup, text);
      });
}

void PuzzleMatchWinPopup::OnNextButtonPressed() {
  // After the last level there is no next one to open: back to the map.
  if (GameData::gameModel == GameModel::levelModel && !FileUtils::FileExists(LevelResource(NextLevel(), false))) {
    GoToScene(kLevelSceneName, true);
    return;
  }
  // The flag is raised before the scene change, so it is already set when the lobby loads. Other
  // modes go to the lobby with the flag untouched.
  if (GameData::gameModel == GameModel::levelModel || GameData::gameModel == GameModel::timeLessModel)
    GameData::isOpenNext = true;
  GoToScene(kLobbySceneName);
}

void PuzzleMatchWinPopup::OnHomeButtonPressed() {
  if (challenge_) GoToScene(kLobbySceneName);
  else GoToScene(kLevelSceneName, true);
}

// Too few coins only shows the message and leaves decided_ unset, so the player can still retry or
// give up. With enough coins the choice is locked before the coins are spent.
void PuzzleMatchLosePopup::OnBuyMovesPressed() {
  if (decided_) return;
  if (CoinsSystem::Instance().coins() < kExtraMovesPrice) {
    if (messageText) {
      ui::SetRowShown(messageText->gameObject(), true, kMessageRowPitch);
      messageText->text = "金币不足";
    }
    PlaySound::Play("error");
    return;
  }
  decided_ = true;
  CoinsSystem::Instance().SpendCoins(kExtraMovesPrice);
  PlaySound::Play("coin");
  // Copied out before Close, since the popup and its member may not outlive the closing. The
  // callback then runs with the popup already told to close.
  auto bought = onMovesBought;
  Close();
  if (bought) bought();
}

void PuzzleMatchLosePopup::OnRetryPressed() {
  if (decided_) return;
  // Locked before the callback runs; afterwards the popup may no longer exist to be written to.
  decided_ = true;
  // A retry that leaves may destroy this popup at once (between frames); only a retry that
  // stayed (no lives: the lives offer opened instead) opens the popup to a second choice.
  if (onRetry && !onRetry()) decided_ = false;
}

// Serves the frame's close button. It does not close the popup itself; what follows is left to
// onGiveUp.
void PuzzleMatchLosePopup::OnGiveUpPressed() {
  if (decided_) return;
  decided_ = true;
  if (onGiveUp) onGiveUp();
}

void PuzzleMatchQuitPopup::OnLeavePressed() {
  // Taken out and cleared first, so a second press finds nothing to run, and the call does not
  // rely on the popup's member should leaving destroy the popup.
  auto leave = std::move(onLeave);
  onLeave = nullptr;
  if (leave) leave();
}

namespace {

template <class T>
T* MakePopupRoot(Transform* parent, const std::string& name) {
  // The root fills its parent, so a frame anchored to the middle of the root is centred in the
  // parent too.
  return ui::MakeRect(parent, name, ui::Fill())->gameObject()->AddComponent<T>();
}

// Centred on a point measured down from the frame's top edge.
ui::RectDef FromTop(Vec2 pos, Vec2 size) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {pos.x, -pos.y}, size}; }

GameObject* BuildWin(Transform* parent) {
  using Win = PuzzleMatchWinPopup;
  auto* popup = MakePopupRoot<Win>(parent, "PuzzleMatchWinPopup");
  // The result is the card's title, in the band, so no title row repeats it under the band.
  RectTransform* frame = ui::MakeImage(popup->transform(), "Frame", {.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, Win::kFrameHeight / 2},
                                                                        {900, Win::kFrameHeight}},
                                                               .sprite = ui::PanelSprite(), .type = UiImage::Type::Sliced,
                                                               .raycastTarget = true})
                             ->rectTransform();
  popup->frame = frame;
  popup->titleText = ui::MakeTitleOverBand(frame, "titleText");
  popup->titleText->text = "过关啦！";
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -220, 0 and 220, the middle one 30 higher because its distance from the
    // top is smaller.
    Vec2 at{-220.0f + 220 * i, i == 1 ? 270.0f : 300.0f};
    // The grey slot is made before its star, so a lit star draws over it and an unlit one leaves
    // it showing.
    ui::MakeImage(frame, "starSlot" + std::to_string(i), {.rect = FromTop(at, {170, 170}), .sprite = ui::IconSprite(Icon::Star, palette::kDisabled)});
    popup->stars[i] = ui::MakeImage(frame, "stars[" + std::to_string(i) + "]", {.rect = FromTop(at, {170, 170}), .sprite = ui::IconSprite(Icon::Star)})->gameObject();
  }
  popup->scoreText = ui::MakeText(frame, "scoreText", {.rect = FromTop({0, 460}, {780, 150}), .fontSize = 54, .style = FontStyle::Bold});
  popup->rewardText = ui::MakeText(frame, "rewardText", {.rect = FromTop({0, 565}, {780, 70}), .fontSize = 44, .color = palette::kTextGold});
  // Stands one share row above the last row, the distance FitToButtons takes away when it is
  // hidden. The amount in the label is plain text, not derived from kShareReward, so a change of
  // reward has to touch both.
  popup->shareBtn = ui::MakeButton(frame, "shareBtn", {.rect = FromTop({0, Win::kLastRowFromTop - Win::kShareRowHeight}, {560, 120}),
                                                       .label = "分享 +100", .fontSize = 46, .role = ui::ButtonRole::Secondary,
                                                       .icon = Icon::Share, .onClick = [popup] { popup->OnShareButtonPressed(); }});
  popup->homeBtn = ui::MakeButton(frame, "homeBtn", {.rect = FromTop({-200, Win::kLastRowFromTop}, {340, 130}), .label = "地图",
                                                     .fontSize = 48, .role = ui::ButtonRole::Home, .icon = Icon::Home,
                                                     .onClick = [popup] { popup->OnHomeButtonPressed(); }});
  popup->nextBtn = ui::MakeButton(frame, "nextBtn", {.rect = FromTop({200, Win::kLastRowFromTop}, {340, 130}), .label = "下一关",
                                                     .fontSize = 48, .onClick = [popup] { popup->OnNextButtonPressed(); }});
  return popup->gameObject();
}

GameObject* BuildLose(Transform* parent) {
  auto* popup = MakePopupRoot<PuzzleMatchLosePopup>(parent, "PuzzleMatchLosePopup");
  using Lose = PuzzleMatchLosePopup;
  // Laid out with the coins message's row, which stays closed until there is something to say.
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {900, 970}, .title = "步数用完了",
                                                        .onClose = [popup] { popup->OnGiveUpPressed(); }});
  ui::MakeImage(frame, "heart", {.rect = ui::At({0, 236}, {130, 130}), .sprite = ui::IconSprite(Icon::Heart)});
  popup->goalText = ui::MakeText(frame, "goalText", {.rect = ui::At({0, 96}, {780, 110}), .fontSize = 46});
  popup->messageText = ui::MakeText(frame, "messageText", {.rect = ui::At({0, -14}, {780, 70}), .fontSize = 44, .color = palette::kDangerDeep});
  // The price in the label is plain text too; the charge comes from kExtraMovesPrice, so the two
  // have to be changed together.
  popup->buyMovesBtn = ui::MakeButton(frame, "buyMovesBtn", {.rect = ui::At({0, -139}, {620, 140}), .label = "再来5步  60", .fontSize = 50,
                                                             .icon = Icon::Coin, .onClick = [popup] { popup->OnBuyMovesPressed(); }});
  popup->retryBtn = ui::MakeButton(frame, "retryBtn", {.rect = ui::At({0, -304}, {620, 130}), .label = "重新开始（-1 体力）",
                                                       .fontSize = 46, .role = ui::ButtonRole::Secondary,
                                                       .onClick = [popup] { popup->OnRetryPressed(); }});
  ui::MakeText(frame, "giveUpNote", {.rect = ui::At({0, -419}, {780, 60}), .text = "关闭即放弃本关，本局体力不退还",
                                     .fontSize = 36, .color = palette::kTextMuted});
  // Uses the same pitch that OnBuyMovesPressed passes to open the row again; the two must stay
  // equal for the layout to return to its built positions.
  ui::SetRowShown(popup->messageText->gameObject(), false, Lose::kMessageRowPitch);
  return popup->gameObject();
}

GameObject* BuildQuit(Transform* parent) {
  auto* popup = MakePopupRoot<PuzzleMatchQuitPopup>(parent, "PuzzleMatchQuitPopup");
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 700}, .title = "退出本关",
                                                        .onClose = [popup] { popup->Close(); }});
  ui::MakeImage(frame, "heart", {.rect = ui::At({0, 115}, {120, 120}), .sprite = ui::IconSprite(Icon::Heart)});
  ui::MakeText(frame, "messageText", {.rect = ui::At({0, -35}, {760, 120}), .text = "退出将失去一点体力，确定退出吗？",
                                      .fontSize = 46});
  popup->leaveBtn = ui::MakeButton(frame, "leaveBtn", {.rect = ui::At({-190, -210}, {330, 130}), .label = "退出", .fontSize = 48,
                                                       .role = ui::ButtonRole::Home,
                                                       .onClick = [popup] { popup->OnLeavePressed(); }});
  // Staying, like the frame's close button, just closes the popup and leaves onLeave uncalled.
  popup->stayBtn = ui::MakeButton(frame, "stayBtn", {.rect = ui::At({190, -210}, {330, 130}), .label = "继续游戏", .fontSize = 48,
                                                     .onClick = [popup] { popup->Close(); }});
  return popup->gameObject();
}

}  // namespace

// Has to run before a scene opens one of these popups by its template name.
void RegisterResultPopups(Engine& engine) {
  engine.RegisterTemplate(kWinPopup, BuildWin);
  engine.RegisterTemplate(kLosePopup, BuildLose);
  engine.RegisterTemplate(kQuitPopup, BuildQuit);
}

}  // namespace mg::puzzlematch
