/*
 * Runs the screen around the board, from opening a stage to its result card and on to the next.
 * Start goes on with a kept run if it fits, or else opens a new stage through OnClickStart. While
 * a stage is under way KeepRun joins the map's state with the tool bar's and stores it. GameOver
 * drops that store, pays the reward, moves progress on after a win and shows the card, from which
 * the player goes on, revives, shares or leaves. The card's visibility also tells RunInProgress
 * that the stage has ended.
 */
#include "tile_match/miru_ui_manager.h"

#include <algorithm>

#include "host_bridge/adsdk.h"
#include "lobby/popup.h"
#include "lobby/game_rewards.h"
#include "lobby/leave_question.h"
#include "lobby/sound_settings.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"
#include "runtime/ui/ui_tweens.h"
#include "tile_match/miru_map.h"
#include "tile_match/miru_run_store.h"
#include "tile_match/miru_tool_bar.h"
#include "lobby/first_play_tip.h"

namespace mg {
MIRUUIManager* MIRUUIManager::Ins = nullptr;

void MIRUUIManager::Awake() { Ins = this; }

void MIRUUIManager::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

void MIRUUIManager::OnEnable() {
  float volume = SoundSettings::EffectVolume();
  for (const Ref<AudioSource>* source : {&clickAudio, &flyAudio, &hitAudio, &winAudio, &loseAudio, &blockedAudio})
    if (AudioSource* s = source->Get()) s->volume = volume;
  if (ADSDK::Ins) ADSDK::Ins->ShowBanner();
}

void MIRUUIManager::Start() {
  // A resumed stage must bypass OnClickStart, which would clear the store and start a new board.
  if (!ResumeKeptRun()) {
    curLevel = maxPassLevel();
    // The count of passed stages is also the index of the next: 7 passed opens index 7. At 100
    // there is no next one, so one is drawn.
    if (curLevel >= MaxLevel) curLevel = NextStageAfterAll();
    OnClickStart();
  }
  if (RectTransform* t = toast.Get()) t->gameObject()->SetActive(false);
  // How to play is the hint line's, always shown under the coins; the tip tells what it leaves
  // out: how a level is lost and the tools below that get the player out of it.
  ShowFirstPlayTip("tips.tile_match", "槽位放满就失败，卡住时用下方道具", Icon::ArrowDown);
}

int MIRUUIManager::maxPassLevel() const {
  // A negative count would index before the first stage; a huge one would wrap the next.
  return PlayerPrefs::GetInt(kMaxLevelKey, 0, kCountRange);
}

void MIRUUIManager::SetMaxPassLevel(int value) {
  PlayerPrefs::SetInt(kMaxLevelKey, value);
  PlayerPrefs::Save();
}

// Starts at 10, so the first ten stages, indexes 0 to 9, are not drawn again.
int MIRUUIManager::NextStageAfterAll() { return Random::Range(10, MaxLevel); }

bool MIRUUIManager::ResumeKeptRun() {
  MIRUMap* map = MIRUMap::Ins;
  // A stage file that cannot be read is told of by the new game; the kept stage waits for a
  // file that can.
  if (!map || !map->LoadStages()) return false;
  std::optional<MiruRun> run = MiruRunStore::Load();
  if (!run) return false;
  // An empty answer means the map has taken over the kept board; other text says why it did not.
  if (std::string misfit = map->ResumeMap(*run); !misfit.empty()) {
    LogError("tile match: the kept stage " + std::to_string(run->level) + " does not fit the stage file (" + misfit +
             "); a new game starts");
    MiruRunStore::Clear();
    return false;
  }
  curLevel = run->level;
  ui::SetActive(gameOverPanel, false);
  if (MiruToolBar* tools = MiruToolBar::Ins) tools->ResumeStage(run->used, run->revived);
  SetLevelText();
  Log("tile match: the kept stage " + std::to_string(run->level) + " goes on");
  return true;
}

bool MIRUUIManager::RunInProgress() const {
  MIRUMap* map = MIRUMap::Ins;
  GameObject* over = gameOverPanel.Get();
  if (!map || (over && over->activeSelf())) return false;
  MiruToolBar* tools = MiruToolBar::Ins;
  return map->tookAny() || (tools && tools->usedAny());
}

void MIRUUIManager::KeepRun() {
  MIRUMap* map = MIRUMap::Ins;
  if (!map || !RunInProgress()) return;
  MiruRun run = map->CaptureRun();
  if (MiruToolBar* tools = MiruToolBar::Ins) {
    // The map's capture is completed here, as the tool bar holds these two.
    run.used = tools->used();
    run.revived = tools->revived();
  }
  MiruRunStore::Save(run);
}

void MIRUUIManager::OnClickStart() {
  MiruRunStore::Clear();  // a new stage, or the same one again: the kept one is over
  ui::SetActive(gameOverPanel, false);
  if (MIRUMap::Ins) MIRUMap::Ins->StartGame(curLevel);
  if (MiruToolBar::Ins) MiruToolBar::Ins->NewStage();
  SetLevelText();
}

void MIRUUIManager::SetLevelText() {
  // The caption follows the count passed, not curLevel: with 103 passed it reads 104 even if a
  // drawn stage 42 is in play. GameOver does not call this, so a win's card still shows the number
  // just played.
  std::string caption = "第 " + std::to_string(maxPassLevel() + 1) + " 关";
  ui::SetText(levelText, caption);
  ui::SetText(gameOverLevelText, caption);
  ui::SetActive(tipObj, maxPassLevel() < kTipStages);
}

void MIRUUIManager::OnClickNextGame() {
  HideCustomAd();
  curLevel += 1;
  // From index 98 the next is 99, the last; from 99 it would be 100, so a stage is drawn.
  if (curLevel >= MaxLevel) curLevel = NextStageAfterAll();
  OnClickStart();
}

void MIRUUIManager::HideCustomAd() {
  if (!ADSDK::Ins) return;
  ADSDK::Ins->HideCustomAd();
  ADSDK::Ins->HideBanner();
}

void MIRUUIManager::GameOver(bool isWin) {
  MiruRunStore::Clear();  // the stage has ended: the next visit starts the next one
  if (ADSDK::Ins) ADSDK::Ins->ShowCustomAd();
  ui::SetActive(gameOverPanel, true);
  GrowInCard(gameOverPanel.Get());
  ui::SetActive(nextBtnObj, isWin);
  ui::SetActive(winEffectObj, isWin);
  ui::SetActive(reStartBtnObj, !isWin);
  if (MiruToolBar* tools = MiruToolBar::Ins) {
    tools->CloseShop();
    ui::SetActive(tools->reviveBtnObj, !isWin && tools->CanRevive());
  }
  // Without a host that can share the button would only answer with an alert.
  ui::SetActive(dyShardBtnObj, !shareRewarded_ && ADSDK::Ins && ADSDK::Ins->IsShareAvailable());
  int reward = 0;
  if (isWin) {
    SetMaxPassLevel(maxPassLevel() + 1);
    ui::SetText(gameOverTitleText, "恭喜过关");
    Play(winAudio);
    reward = rewards::Pay(rewards::kTileMatch.win);
  } else {
    ui::SetText(gameOverTitleText, "闯关失败");
    Play(loseAudio);
    reward = rewards::Pay(rewards::kTileMatch.loss);
  }
  // Comes after the buttons were switched on or off, because the height is taken from the active
  // ones.
  FitResultCard();
  ui::SetText(gameOverGoldText, "+ " + std::to_string(reward));
}

void MIRUUIManager::OnClickShare() {
  if (!ADSDK::Ins) return;
  Ref<MIRUUIManager> self(this);
  ADSDK::Ins->WeChatShare(
      [self] {
        MIRUUIManager* ui = self.Get();
        // A host that answers twice, or a second share before the button hides, pays nothing more.
        if (!ui || ui->shareRewarded_) return;
        // Nothing in this class sets it back, so the reward is paid once in this object's life,
        // not once per stage.
        ui->shareRewarded_ = true;
        rewards::Pay(rewards::kShareReward);
        ui::SetActive(ui->dyShardBtnObj, false);
        ui->FitResultCard();
        ui->ShowToast("分享成功，奖励已发放。", 2);
      },
      [self](const std::string& message) {
        if (MIRUUIManager* ui = self.Get()) ui->ShowToast(message, 2);
      });
}

void MIRUUIManager::ShowToast(const std::string& message, float duration) {
  RectTransform* t = toast.Get();
  if (!t) return;
  GameObject* obj = t->gameObject();
  // An earlier toast may still be running; its last step would hide the new message.
  KillTweensOf(obj);
  obj->SetActive(true);
  if (Text* text = obj->GetComponentInChildren<Text>()) text->text = message;
  auto* group = obj->GetComponent<CanvasGroup>();
  if (!group) return;
  KillTweensOf(group);
  group->alpha = 0;
  Ref<GameObject> ref(obj);
  // The two fades add a second: a duration of 1.5 keeps the toast up for 2.5 seconds.
  CreateSequence(obj)
      .Append(DOFade(group, 1, 0.5f))
      .AppendInterval(duration)
      .Append(DOFade(group, 0, 0.5f))
      .OnComplete([ref] {
        if (GameObject* o = ref.Get()) o->SetActive(false);
      });
}

void MIRUUIManager::OnClickLobby() {
  HideCustomAd();
  SceneManager::LoadScene("Lobby");
}

void MIRUUIManager::OnClickHome() {
  // An untouched or ended stage has nothing to keep, so the lobby opens without asking.
  if (!RunInProgress()) {
    OnClickLobby();
    return;
  }
  AskBeforeLeaving(kRunKeptText, [] {
    if (MIRUUIManager* ui = MIRUUIManager::Ins) ui->OnClickLobby();
  });
}

void MIRUUIManager::Revived() {
  HideCustomAd();
  ui::SetActive(gameOverPanel, false);
}

void MIRUUIManager::FitResultCard() {
  GameObject* panel = gameOverPanel.Get();
  auto* card = panel ? GetRectTransform(panel->transform()->Find("Card")) : nullptr;
  auto* buttons = card ? GetRectTransform(card->Find("buttons")) : nullptr;
  if (!buttons) return;
  int shown = 0;
  // Every active child counts as a button, so anything else placed under "buttons" would make the
  // card taller.
  for (Transform* child : buttons->children()) shown += child->gameObject()->activeSelf() ? 1 : 0;
  // Three buttons give 3 * 150 + 2 * 30 = 510 and a card of 495 + 510 + 70 = 1075. Zero is handled
  // apart, or the gap term would give -30.
  float stackHeight = shown > 0 ? shown * kCardButtonHeight + (shown - 1) * kCardButtonGap : 0;
  buttons->SetSizeDelta({buttons->sizeDelta().x, stackHeight});
  card->SetSizeDelta({card->sizeDelta().x, kCardButtonsTop + stackHeight + kCardBottomMargin});
}

void MIRUUIManager::Play(const Ref<AudioSource>& source) {
  AudioSource* s = source.Get();
  if (s && s->clip) s->PlayOneShot(s->clip);
}

}  // namespace mg
