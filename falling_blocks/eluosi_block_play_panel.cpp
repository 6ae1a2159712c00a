#include "falling_blocks/eluosi_block_play_panel.h"

#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/eluosi_block_step_button.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "lobby/leave_question.h"
#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"
#include "runtime/ui_controls/button.h"

namespace mg {
namespace {

void Bind(const Ref<Button>& ref, std::function<void()> action) {
  if (Button* button = ref.Get()) button->onClick.AddListener(std::move(action));
}

// The play panel's commands go to the current shape; with none they do nothing.
void OnShape(void (*command)(ELuoSiBlockShape&)) {
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  if (ELuoSiBlockShape* shape = gm ? gm->RunningShape() : nullptr) command(*shape);
}

// A sideways button steps when pressed, so that holding it repeats (ELuoSiBlockStepButton);
// the click that ends that press must not step again. A click with no press before it (the
// keyboard's submit) still steps.
bool EndsAPress(const Ref<Button>& button) {
  Button* b = button.Get();
  ELuoSiBlockStepButton* hold = b ? b->gameObject()->GetComponent<ELuoSiBlockStepButton>() : nullptr;
  return hold && hold->EndsAPress();
}

// Home in the middle of a game asks first (the game is kept for the next visit), with the fall
// held while the question is up; a game not yet begun or already over leaves at once. Staying
// lifts only the hold the question put on: a pause the player had already made stays.
void AskToLeave() {
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  if (!gm || !gm->RunInProgress()) {
    ReturnToLobby();
    return;
  }
  const bool heldBefore = gm->mIsPlayerPause;
  gm->PauseGameByPlayer();
  AskBeforeLeaving(kRunKeptText, ReturnToLobby, [heldBefore] {
    ELuoSiBlockGameManager* game = ELuoSiBlockGameManager::Instance();
    if (game && !heldBefore) game->ResumeGameByPlayer();
  });
}

}  // namespace

void ELuoSiBlockPlayPanel::Awake() {
  Init();
  InitShow();
}

void ELuoSiBlockPlayPanel::Init() {
  panelType = 0;
  Bind(leftButton, [button = leftButton] {
    if (!EndsAPress(button)) OnShape([](ELuoSiBlockShape& s) { s.StepLeft(); });
  });
  Bind(rightButton, [button = rightButton] {
    if (!EndsAPress(button)) OnShape([](ELuoSiBlockShape& s) { s.StepRight(); });
  });
  Bind(upButton, [] { OnShape([](ELuoSiBlockShape& s) { s.RotateShape(); }); });
  Bind(downButton, [] { OnShape([](ELuoSiBlockShape& s) { s.SpeedUp(); }); });
  Bind(rocketButton, [] { OnShape([](ELuoSiBlockShape& s) { s.Rocket(); }); });
  Bind(holdButton, [] {
    if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->Hold();
  });
  Bind(pauseButton, [] { ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::GAME_PAUSE); });
  Bind(lobbyButton, AskToLeave);
}

void ELuoSiBlockPlayPanel::Update() {
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  if (Button* hold = holdButton.Get()) hold->interactable = gm && gm->CanHold();
}

ELuoSiBlockBasePanel* ELuoSiBlockPlayPanel::InitShow() {
  panelType = 0;
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  for (const Ref<Text>* text : {&currentScoreText, &highestScoreText, &rowText, &levelText}) ui::SetText(*text, "0");
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::GET_SCORE_INFO, std::any(panelType));
  return this;
}

void ELuoSiBlockPlayPanel::UpdatePanelInfo(const std::vector<int>& record) {
  if (record.size() < 4) return;
  Ref<Text> score = currentScoreText;
  // A count still running from the last refresh would fight this one.
  KillTweensOf(this);
  DOVirtual::Float(this, static_cast<float>(mOldScore), static_cast<float>(record[1]), kCountUpSeconds,
                   [score](float value) { ui::SetText(score, std::to_string(static_cast<int>(std::floor(value)))); });
  mOldScore = record[1];
  ui::SetText(highestScoreText, std::to_string(record[0]));
  ui::SetText(currentScoreText, std::to_string(record[1]));
  ui::SetText(rowText, std::to_string(record[2]));
  ui::SetText(levelText, std::to_string(record[3]));
}

void ELuoSiBlockPlayPanel::Hide() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace mg
