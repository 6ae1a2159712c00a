/*
 * Shows a brick in the sprite of its colour and plays its clearing. Brick::Destroy starts the
 * flash, the floating score and the fade together, each optional. It schedules the object's
 * removal for kClearSeconds later, the length they all share.
 */
#include "puzzle_10x10/brick.h"

#include <string>

#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"

namespace mg {

void ScoreTextAni::ShowAni(int score) {
  if (Text* t = text.Get()) t->text = std::string("+").append(std::to_string(score));
  // A rise still running from an earlier call would pull against the new one, which starts again
  // from the origin.
  KillTweensOf(transform());
  transform()->SetLocalPosition({0, 0, 0});
  DOLocalMoveY(transform(), 60, Brick::kClearSeconds);
}

void Brick::SetColorIndex(int index) {
  colorIndex = index;
  UpdateColors(index);
}

void Brick::UpdateColors(int index) {
  // An index out of range leaves the picture as it was, though SetColorIndex has already stored
  // it.
  if (index < 0 || index >= kColors) return;
  if (UiImage* image = BrickImage.Get()) image->sprite = brickSprites[static_cast<size_t>(index)];
}

void Brick::Destroy(int score) {
  if (GameObject* flash = brickParticles.Get()) {
    flash->SetActive(true);
    flash->transform()->SetLocalScale({0.6f, 0.6f, 1});
    DOScale(flash->transform(), 1.6f, kClearSeconds);
    if (auto* glow = flash->GetComponent<UiImage>()) {
      glow->color.a = 1;
      DOFade(glow, 0, kClearSeconds);
    }
  }
  if (ScoreTextAni* ani = TextAni.Get()) {
    ani->gameObject()->SetActive(true);
    ani->ShowAni(score);
  }
  if (UiImage* image = BrickImage.Get()) DOFade(image, 0.2f, kClearSeconds);
  // Without mg:: the name would find this member function instead.
  mg::Destroy(gameObject(), kClearSeconds);
}

}  // namespace mg
