/*
 * Charges a rocket over the turns and fires it up a chosen column. CheckRocketCoolTime adds one
 * step of charge, and Reload marks the rocket ready once the gauge is full. Click_Rocket swaps the
 * button and the shooter for the column chooser, which turns a tap into a column index for
 * Click_Rocket_Area; that spends the charge, brings the shooter back and spawns a pooled Roket.
 * Cancel closes the chooser and keeps the charge. The Roket destroys the blocks it touches and
 * returns to the pool after a fixed time.
 */
#include "brick_ball/rocket.h"

#include <cmath>

#include "brick_ball/block_base.h"
#include "brick_ball/brick_ball_layout.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/play_hud.h"
#include "brick_ball/player.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "runtime/game_object.h"
#include "runtime/physics/collider2d.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_tweens.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/text_mesh.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"

namespace mg::brickball {

// ---- ButtonRocket ---------------------------------------------------------------------------

void ButtonRocket::CheckRocketCoolTime() {
  if (isRocketReady) return;
  reloadCount += 1;
  SetFillAmount();
}

void ButtonRocket::SetFillAmount() {
  if (rocketFiilAmount) {
    KillTweensOf(rocketFiilAmount.Get());
    // With a maximum of 25, a count of 10 fills the gauge to 0.4; the cap keeps a count above the
    // maximum at 1.
    DOFillAmount(rocketFiilAmount.Get(), std::min(reloadCount / reloadMaxCount, 1.0f), 0.15f).SetEase(Ease::InOutCubic);
  }
  if (reloadCount >= reloadMaxCount) {
    PlayEffect(SoundList::sound_rocket_sfx_cool);
    Reload();
  }
}

void ButtonRocket::Reload() {
  reloadCount = reloadMaxCount;
  // A ready rocket shows a full gauge whichever way it got ready (a resumed game is made ready
  // without charging, and the "ready" label is only readable on the filled gauge).
  if (rocketFiilAmount) {
    // SetFillAmount may have just started a tween on this gauge, which would go on writing its own
    // values over the full one.
    KillTweensOf(rocketFiilAmount.Get());
    rocketFiilAmount->fillAmount = 1;
  }
  if (rocketFiilAmount && rocketFiilAmount->transform()->childCount() > 0)
    rocketFiilAmount->transform()->GetChild(0)->gameObject()->SetActive(true);
  SetIconAlpha(1);
  isRocketReady = true;
  if (fxRocketOn) {
    Transform* fx = fxRocketOn->transform();
    fxRocketOn->SetActive(true);
    KillTweensOf(fx);
    fx->SetLocalScale({0.6f, 0.6f, 1});
    // Two yoyo loops take the scale from 0.6 to 1.3 and back in 0.6 seconds, after which the
    // effect hides itself.
    DOScale(fx, 1.3f, 0.3f).SetEase(Ease::OutCubic).SetLoops(2, LoopType::Yoyo).OnComplete([fx] {
      fx->gameObject()->SetActive(false);
    });
  }
}

void ButtonRocket::SetIconAlpha(float alpha) {
  if (imageRocket) imageRocket->color.a = alpha;
}

void ButtonRocket::ShowShooter(bool value) {
  if (Player* player = Player::instance()) player->gameObject()->SetActive(value);
  if (PlayHud* hud = PlayHud::instance())
    if (TextMesh* count = hud->BallCountLabel()) count->gameObject()->SetActive(value);
}

void ButtonRocket::Click_Rocket() {
  CtrGame* game = CtrGame::instance();
  if (!game || game->IsLock() || !isRocketReady) return;
  // Cleared while the player chooses, so a second click does nothing. The charge itself is spent
  // only in Click_Rocket_Area, and Cancel makes the rocket ready again through Reload.
  isRocketReady = false;
  PlayEffect(SoundList::sound_rocket_sfx_ready);
  ShowShooter(false);
  if (rocketArea) rocketArea->gameObject()->SetActive(true);
  reloadCount = reloadMaxCount;
  if (buttonClose) buttonClose->SetActive(true);
  gameObject()->SetActive(false);
}

void ButtonRocket::Cancel() {
  if (rocketArea) rocketArea->gameObject()->SetActive(false);
  if (buttonClose) buttonClose->SetActive(false);
  gameObject()->SetActive(true);
  // The shooter comes back too: without it the game could not go on.
  ShowShooter(true);
  Reload();
}

void ButtonRocket::Click_Rocket_Area(int num) {
  // Checked before anything changes, so a bad index or a column that is gone leaves the chooser
  // open and the charge unspent.
  if (num < 0 || num >= static_cast<int>(rokectShotPos.size()) || !rokectShotPos[static_cast<size_t>(num)]) return;
  PlayEffect(SoundList::sound_rocket_sfx_launch);
  if (buttonClose) buttonClose->SetActive(false);
  if (rocketFiilAmount) {
    if (rocketFiilAmount->transform()->childCount() > 0)
      rocketFiilAmount->transform()->GetChild(0)->gameObject()->SetActive(false);
    KillTweensOf(rocketFiilAmount.Get());
    rocketFiilAmount->fillAmount = 0;
  }
  SetIconAlpha(0.5f);
  reloadCount = 0;
  SetFillAmount();
  gameObject()->SetActive(true);
  ShowShooter(true);
  Vec3 at = rokectShotPos[static_cast<size_t>(num)]->position();
  // The rocket starts 3 units below the column's mark. A pooled instance keeps its old state, so
  // SetRoket has to prepare it for each flight.
  if (GameObject* rocket = PoolManager::Spawn(pRoket, {at.x, at.y - 3, 0}))
    if (auto* r = rocket->GetComponent<Roket>()) r->SetRoket();
  if (rocketArea) rocketArea->gameObject()->SetActive(false);
}

// ---- RocketArea -----------------------------------------------------------------------------

void RocketArea::OnEnable() {
  if (backImage) {
    KillTweensOf(backImage.Get());
    backImage->color.a = 0.5f;
    // Loops without end between 0.5 and 1, so OnDisable has to stop it.
    DOFade(backImage.Get(), 1, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  StartCoroutine(ArrowsCo());
}

void RocketArea::OnDisable() {
  if (backImage.Get()) KillTweensOf(backImage.Get());
  for (const Ref<SpriteRenderer>& ref : arrow) {
    SpriteRenderer* a = ref.Get();
    if (!a) continue;
    KillTweensOf(a);
    a->gameObject()->SetActive(false);
  }
}

Routine RocketArea::ArrowsCo() {
  for (const Ref<SpriteRenderer>& ref : arrow)
    if (SpriteRenderer* a = ref.Get()) {
      a->gameObject()->SetActive(true);
      a->color.a = 0.25f;
    }
  while (true) {
    // Runs from the last arrow to the first. Each fades from 0.25 to 0.75 and back in 0.7 seconds,
    // and the next starts 0.2 seconds later, so the fades overlap as a wave.
    for (size_t i = arrow.size(); i-- > 0;) {
      if (SpriteRenderer* a = arrow[i].Get()) DOFade(a, 0.75f, 0.35f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
      co_await WaitForSeconds{0.2f};
    }
    // Besides the pause between waves, this wait lets the loop yield when there are no arrows;
    // without it the loop would spin forever.
    co_await WaitForSeconds{0.3f};
  }
}

int RocketArea::ColumnAt(Vec2 world) const {
  ButtonRocket* rocket = owner.Get();
  if (!rocket || world.y < layout::kFloor || world.y > layout::kTop) return -1;
  // The first match wins. If kSlotStep were 1, a column at x = 2 would take 1.5 to 2.5, both ends
  // included, and a point on an edge shared with another column would go to the lower index.
  for (size_t i = 0; i < rocket->rokectShotPos.size(); ++i)
    if (Transform* column = rocket->rokectShotPos[i].Get();
        column && std::fabs(column->position().x - world.x) <= layout::kSlotStep / 2)
      return static_cast<int>(i);
  return -1;
}

void RocketArea::OnPointerClick(PointerEventData& eventData) {
  Camera* camera = Camera::main();
  ButtonRocket* rocket = owner.Get();
  if (!camera || !rocket) return;
  // The hint banner lies over the field: a tap meant for it is not a choice of column.
  if (GameObject* pressed = eventData.rawPointerPress.Get(); pressed && backImage)
    for (Transform* t = pressed->transform(); t; t = t->parent())
      if (t == backImage->transform()) return;
  Vec3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
  int column = ColumnAt({world.x, world.y});
  if (column >= 0) rocket->Click_Rocket_Area(column);
}

// ---- Roket ----------------------------------------------------------------------------------

void Roket::SetRoket() {
  // The flag starts as true and is set again when the flight ends, so the trigger handler acts
  // only during a flight.
  isDestory = false;
  if (!rb) rb = GetComponent<Rigidbody2D>();
  if (rb) {
    // The impulse adds to the present velocity, so what is left of an earlier flight is cleared
    // first.
    rb->SetVelocity({0, 0});
    Vec3 up = transform()->TransformPoint({0, 1, 0});
    Vec3 origin = transform()->position();
    Vec2 dir{up.x - origin.x, up.y - origin.y};
    // TransformPoint includes the object's scale: at scale 2 the vector has length 2. Dividing by
    // the length keeps the impulse at 18 whatever the scale, and a zero length is left undivided.
    float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (length > 0) dir = {dir.x / length, dir.y / length};
    rb->AddForce({dir.x * 18, dir.y * 18}, ForceMode2D::Impulse);
  }
  StartCoroutine(LifeCo());
}

Routine Roket::LifeCo() {
  co_await WaitForSeconds{3};
  if (isDestory) co_return;
  isDestory = true;
  PoolManager::Despawn(gameObject());
}

// A hit does not end the flight, so one rocket can clear a whole column. The block's own isDestory
// keeps it from being destroyed twice.
void Roket::OnTriggerEnter2D(Collider2D* other) {
  if (isDestory || !other || !other->gameObject()->CompareTag("Block")) return;
  if (auto* block = other->gameObject()->GetComponent<BlockBase>(); block && !block->isDestory) block->Destory();
}

}  // namespace mg::brickball
