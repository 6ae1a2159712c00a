/*
 * Wires the rung buttons of the sign-in popup and gives each rung one of three looks by its ladder
 * status. Start adds the listeners, then UpdateSginDate lets the ladder roll over to a new day
 * before UpdateContext reads the statuses. A click is checked in OnClickSingInBtn, and
 * OnSignSuccess then claims the rung, gives feedback and redraws.
 */
#include "lobby/rewards/ui_sign_panel.h"

#include "lobby/rewards/reward_feedback.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"
#include "runtime/ui_controls/button.h"

namespace mg {
namespace {

// Answers null for an index outside the list, so a template short of parts leaves those rungs
// unwired instead of reading past the end.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}


}  // namespace

void UISignPanel::Start() {
  Popup::Start();
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseButtonPressed(); });
  for (int i = 0; i < SignInLadder::kRungCount; ++i) {
    // The rung number is captured by value, so each button keeps its own i after the loop ends.
    if (Button* b = At(sureBtns, i)) b->onClick.AddListener([this, i] { OnClickSingInBtn(i); });
    if (Text* t = At(awardCountTexts, i)) t->text = "x " + std::to_string(awardsList[static_cast<size_t>(i)]);
    if (GameObject* later = At(nextLingQuObj, i)) {
      if (Text* t = later->GetComponentInChildren<Text>(true)) t->text = "累计可领";
    }
  }
  if (sureBtns.size() != SignInLadder::kRungCount || yiLingQuObj.size() != SignInLadder::kRungCount ||
      nextLingQuObj.size() != SignInLadder::kRungCount || awardCountTexts.size() != SignInLadder::kRungCount) {
    LogError("rewards: the sign-in template does not hold seven of each rung part");
  }
  UpdateSginDate();
}

void UISignPanel::UpdateSginDate() {
  SignInLadder::UpdateSginDate();
  UpdateContext();
}

void UISignPanel::UpdateContext() {
  for (int i = 0; i < SignInLadder::kRungCount; ++i) {
    const int status = GetSignInStatus(i);
    if (Button* b = At(sureBtns, i)) b->gameObject()->SetActive(status == SignInLadder::kClaimable);
    ui::SetActive(At(yiLingQuObj, i), status == SignInLadder::kClaimed);
    ui::SetActive(At(nextLingQuObj, i), status == SignInLadder::kLater);
  }
}

void UISignPanel::OnClickSingInBtn(int index) {
  if (SignInLadder::IsRung(index) && GetSignInStatus(index) == SignInLadder::kClaimable) {
    OnSignSuccess(index);
    return;
  }
  Log("未到签到时间，请明日再试");
}

// Does not ask whether the rung is claimable, so the caller must check first. The range test has
// to precede the awardsList lookup.
void UISignPanel::OnSignSuccess(int index) {
  if (!SignInLadder::IsRung(index)) {
    LogError("rewards: no sign-in rung " + std::to_string(index));
    return;
  }
  const int award = SignInLadder::Claim(index, awardsList[static_cast<size_t>(index)]);
  RewardFeedback::PlayCoinSound();
  RewardFeedback::ShowAlert(std::to_string(award) + " 金币，奖励已发放~");
  // The claim set today's flag, so this redraw marks the rung claimed and shows the next one as
  // later.
  UpdateContext();
}

void UISignPanel::OnCloseButtonPressed() { Close(); }

}  // namespace mg
