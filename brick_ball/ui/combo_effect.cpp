/*
 * Gives the feedback over the field and adds its points to CtrGame::turnScore. ComboEffect is a
 * pooled picture: SetCombo reads the current combo count, picks sounds and shake strength from it,
 * animates, and hands its object back to the pool when the picture has faded. ComboEffectText runs
 * the lucky and all-clear banners as coroutines that share isLucky, so an all-clear waits until
 * the lucky banner is over. TiltCamera moves the camera in LateUpdate for as long as its timer
 * coroutine keeps isShaking set.
 */
#include "brick_ball/ui/combo_effect.h"

#include <algorithm>
#include <cmath>

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/ctr_ui.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/render_tweens.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/ui_tweens.h"

namespace mg::brickball {
namespace {

std::string TierSound(int tier) {
  switch (tier) {
    case 1: return SoundList::sound_play_sfx_block1_destory();
    case 2: return SoundList::sound_play_sfx_block2_destory();
    case 3: return SoundList::sound_play_sfx_block3_destory();
    case 4: return SoundList::sound_play_sfx_block4_destory();
    default: return SoundList::sound_play_sfx_block5_destory();
  }
}

}  // namespace

// ---- ComboEffect ----------------------------------------------------------------------------

void ComboEffect::SetCombo() {
  // The clamp keeps c - 1 a valid picture index and bounds size, shake and points alike. A
  // comboCount of 14 counts as 10 and takes picture 9; without a game the combo counts as 1.
  CtrGame* game = CtrGame::instance();
  CtrUI* ui = CtrUI::instance();
  int c = std::clamp(game ? game->comboCount : 1, 1, 10);
  if (ui && static_cast<int>(ui->spriteCombo.size()) >= c) {
    Sprite picture = ui->spriteCombo[static_cast<size_t>(c - 1)];
    if (imageCombo) imageCombo->sprite = picture;
    if (imageCombo_overay) imageCombo_overay->sprite = picture;
  }
  if (c == 1) {
    PlayEffect(TierSound(1));
    PlayEffect(SoundList::sound_play_sfx_block6_dsstory());
  } else if (c < rules::kLuckyCombo) {
    PlayEffect(TierSound(rules::ComboSoundTier(c)));
  } else {
    if (ui) ui->LuckyBonus();
    PlayEffect(SoundList::sound_play_sfx_block6_dsstory());
  }
  // The object comes from a pool, so a tween of its last use is stopped before the new start size
  // is set. Combo 3 starts at 3.5 times its size, bounces down to 1 within 0.15 s and shakes with
  // power 0.06.
  Transform* t = transform();
  KillTweensOf(t);
  t->SetLocalScale({c + 0.5f, c + 0.5f, 1});
  if (game)
    if (TiltCamera* shake = game->tiltCamera.Get()) shake->Shaking(c * 0.02f);
  DOScale(t, 1.0f, 0.15f).SetEase(Ease::OutBounce);
  if (game) game->turnScore += rules::ComboPoints(c);
  // The last use ended with both pictures faded to alpha 0; without this reset a reused object
  // would stay invisible.
  for (SpriteRenderer* r : {imageCombo.Get(), imageCombo_overay.Get()}) {
    if (!r) continue;
    KillTweensOf(r);
    r->color.a = 1;
  }
  if (imageCombo_overay.Get()) DOFade(imageCombo_overay.Get(), 0, 1).SetEase(Ease::Linear);
  // The main picture fades later than its overlay, over 0.15 to 1.15 s against 0 to 1 s. Its end
  // is therefore the end of the whole effect and the moment to return the object to the pool.
  if (imageCombo) {
    GameObject* self = gameObject();
    DOFade(imageCombo.Get(), 0, 1).SetEase(Ease::Linear).SetDelay(0.15f).OnComplete([self] { PoolManager::Despawn(self); });
  }
}

// ---- ComboEffectText ------------------------------------------------------------------------

void ComboEffectText::UIReset() {
  // The all-clear banner is the parent of its text, so the parent is what gets scaled away. Both
  // banners are hidden by scale zero; their objects stay active.
  if (textAllClear && textAllClear->transform()->parent()) textAllClear->transform()->parent()->SetLocalScale({0, 0, 0});
  if (imageLucky) imageLucky->transform()->SetLocalScale({0, 0, 0});
}

// isLucky is set before the coroutine starts, not inside it after its first wait, so an AllClear
// in the same frame already sees it and queues behind the lucky banner.
void ComboEffectText::Lucky() {
  isLucky = true;
  if (imageLucky) imageLucky->gameObject()->SetActive(true);
  StartCoroutine(LuckyCo());
}

Routine ComboEffectText::LuckyCo() {
  // The bonus, sound and banner follow one frame after the call.
  co_await WaitForNextFrame{};
  if (CtrGame* game = CtrGame::instance()) game->turnScore += rules::kLuckyBonus;
  PlayEffect(SoundList::sound_play_sfx_allclearbonus0);
  if (fxShot) fxShot->Play();
  if (PlayManager* state = PlayManager::Instance()) state->CameraSound();
  if (imageLucky) {
    CanvasGroup* group = imageLucky.Get();
    KillTweensOf(group);
    KillTweensOf(group->transform());
    group->alpha = 1;
    group->transform()->SetLocalScale({0, 0, 0});
    DOScale(group->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack).OnComplete([group] {
      DOFade(group, 0, 0.25f).SetEase(Ease::OutCubic).SetDelay(1.25f);
    });
  }
  // Clearing isLucky 1.5 s after the banner starts is what releases an AllClearCo waiting on it.
  co_await WaitForSeconds{1.5f};
  isLucky = false;
  if (imageLucky) {
    imageLucky->transform()->SetLocalScale({0, 0, 0});
    imageLucky->alpha = 1;
  }
}

void ComboEffectText::AllClear() {
  ++allClearCount;
  isAllClear = true;
  if (textAllClear && textAllClear->transform()->parent()) textAllClear->transform()->parent()->gameObject()->SetActive(true);
  CtrGame* game = CtrGame::instance();
  // The game's own isAllClear decides the sound and the amount of the bonus, not the member of the
  // same name that was just set above.
  if (game && game->isAllClear)
    PlayEffect(allClearCount == 2 ? SoundList::sound_play_sfx_allclearbonus2 : SoundList::sound_play_sfx_allclearbonus1);
  // The bonus is settled now, with the sound: the turn change that may pass while the lucky
  // banner holds the banner back would otherwise count this all-clear as its own previous one.
  StartCoroutine(AllClearCo(rules::AllClearBonus(game && game->isAllClear)));
}

// The balls are called back at once, but score, shake and banner wait for the lucky banner to end.
// The bonus arrives as a parameter because game->isAllClear may have changed by then.
Routine ComboEffectText::AllClearCo(int bonus) {
  if (CtrUI* ui = CtrUI::instance()) ui->Click_ReturnBall();
  while (isLucky) co_await WaitForNextFrame{};
  CtrGame* game = CtrGame::instance();
  if (game)
    if (TiltCamera* shake = game->tiltCamera.Get()) shake->Shaking(0.1f);
  if (game) game->turnScore += bonus;
  PlayEffect(SoundList::sound_play_sfx_lucky);
  if (textAllClear) {
    Text* text = textAllClear.Get();
    Transform* banner = text->transform()->parent();
    KillTweensOf(text);
    text->gameObject()->SetActive(true);
    text->color.a = 1;
    text->text = Prefixed("+", Utility::ChangeThousandsSeparator(bonus));
    if (banner) {
      KillTweensOf(banner);
      banner->SetLocalScale({0, 0, 0});
      // The label is held by Ref, since the text may be destroyed before the growth completes.
      DOScale(banner, 1.0f, 0.2f).SetEase(Ease::OutBack).OnComplete([label = Ref<Text>(text)] {
        if (Text* t = label.Get()) DOFade(t, 0, 0.25f).SetEase(Ease::OutCubic).SetDelay(1.5f);
      });
    }
  }
  co_await WaitForSeconds{1.8f};
  if (textAllClear) {
    textAllClear->color.a = 1;
    if (Transform* banner = textAllClear->transform()->parent()) banner->SetLocalScale({0, 0, 0});
  }
}

// ---- TiltCamera -----------------------------------------------------------------------------

void TiltCamera::Start() {
  // This is the rest position. LateUpdate writes the local position anew each frame from it, so a
  // move made by other code after Start would be overwritten.
  initialPosition = transform()->localPosition();
  random_.Seed(static_cast<uint64_t>(Random::Range(0, 2147483647)));
}

// A shake in progress is replaced, not added to. Its timer has to be stopped, or it would end the
// new shake early: a second call after 0.1 s still gets its full 0.2 s.
void TiltCamera::Shaking(float power) {
  shakePower = power;
  StopCoroutine(shake_);
  shake_ = StartCoroutine(ShakingCo());
}

Routine TiltCamera::ShakingCo() {
  isShaking = true;
  co_await WaitForSeconds{time};
  isShaking = false;
}

void TiltCamera::LateUpdate() {
  if (!isShaking) {
    transform()->SetLocalPosition(initialPosition);
    return;
  }
  // A point inside the unit sphere; only its x and y move the camera.
  Vec3 p;
  // Points of the cube outside the sphere are drawn again, which keeps the spread even in all
  // directions. About 52% of the draws are accepted, so two rounds are typical. With shakePower
  // 0.06 the camera stays within 0.06 of its rest position.
  do {
    p = {random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
  } while (p.x * p.x + p.y * p.y + p.z * p.z > 1);
  transform()->SetLocalPosition({initialPosition.x + p.x * shakePower, initialPosition.y + p.y * shakePower, initialPosition.z});
}

}  // namespace mg::brickball
