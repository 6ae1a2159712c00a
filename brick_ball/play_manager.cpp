/*
 * Holds the state that outlasts a single turn, owns the shared UI and changes scenes. LoadScene
 * takes a flag that bars further requests, and LoadSceneCo clears it on both of its exits. The
 * camera flash sounds run as a coroutine that a scene change stops.
 */
#include "brick_ball/play_manager.h"

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/common_ui.h"
#include "lobby/background_music.h"

namespace mg::brickball {

void PlayManager::Awake() {
  // Keeps a second call from creating another CommonUI. If creation fails, commonUI stays null and
  // the methods that use it do nothing.
  if (commonUI) return;
  GameObject* obj = Resources::Instantiate("CommonUI", transform());
  if (!obj) {
    LogError("PlayManager: CommonUI 资源不存在");
    return;
  }
  commonUI = obj->GetComponent<CommonUI>();
  SetIsTouch(false);
}

void PlayManager::ResetCounters() {
  countPlay = countBreakeBrick = countAllClear = countLuckyBonus = countHighestCombo = 0;
}

void PlayManager::SetIsTouch(bool value) {
  if (CommonUI* ui = commonUI.Get(); ui && ui->eventSystem) ui->eventSystem->SetActive(value);
}

void PlayManager::ShowWallet(bool value) {
  CommonUI* ui = commonUI.Get();
  if (!ui || !ui->_CoinGem) return;
  if (value)
    ui->_CoinGem->Show();
  else
    ui->_CoinGem->Hide();
}

void PlayManager::RefreshCoins() {
  if (CommonUI* ui = commonUI.Get(); ui && ui->_CoinGem) ui->_CoinGem->SetCoin();
}

std::string PlayManager::GetSceneName() const { return SceneManager::GetActiveSceneName(); }

void PlayManager::LoadScene(const std::string& sceneName, bool) {
  if (isLoadScene) return;
  isLoadScene = true;
  Time::SetTimeScale(1);
  // Touch goes through the shared event system only for the play scene and is switched off for
  // others.
  SetIsTouch(sceneName == Data::scene_play);
  StartCoroutine(LoadSceneCo(sceneName));
}

// The name is taken by value because the coroutine outlives the caller's string.
Routine PlayManager::LoadSceneCo(std::string sceneName) {
  PoolManager::DestroyAllInactive(false);
  auto op = SceneManager::LoadSceneAsync(sceneName);
  if (!op) {
    isLoadScene = false;
    co_return;
  }
  op->allowSceneActivation = false;
  while (!op->isDone) {
    // Activation is held back until progress reaches 0.9 and one more frame has passed. The loop
    // then runs on until isDone, so the music changes after the load is finished.
    if (op->progress >= 0.9f && !op->allowSceneActivation) {
      co_await WaitForNextFrame{};
      op->allowSceneActivation = true;
    }
    co_await WaitForNextFrame{};
  }
  // The flag alone would end the loop only at its next check, so the coroutine is stopped as well.
  if (isCameraSound) {
    isCameraSound = false;
    StopCoroutine(cameraSoundLoop_);
  }
  isLoadScene = false;
  Time::SetTimeScale(1);
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(sceneName);
}

void PlayManager::CameraSound() { StartCoroutine(CameraSoundCo(5)); }

void PlayManager::CameraSoundLoop() {
  // Must be set before the coroutine starts, since the endless loop tests it ahead of its first
  // sound.
  isCameraSound = true;
  cameraSoundLoop_ = StartCoroutine(CameraSoundCo(-1));
}

Routine PlayManager::CameraSoundCo(int times) {
  // A negative count runs until isCameraSound is cleared. A count of 5 plays five sounds with 0.1
  // to 0.3 s after each, so it lasts about 0.5 to 1.5 s.
  for (int i = 0; times < 0 ? isCameraSound : i < times; ++i) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(SoundList::sound_gameover_sfx_cameraflash());
    co_await WaitForSeconds{Random::Range(0.1f, 0.3f)};
  }
}

}  // namespace mg::brickball
