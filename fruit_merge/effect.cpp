/*
 * Fades a sprite in and out again in one coroutine, a step per frame, then hands the effect to the
 * caller's callback. Runs share m_ColorValue and the sprite, so one should end before the next
 * Show.
 */
#include "fruit_merge/effect.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"

namespace mg::PEVRA_BigWatermelon {

void Effect::Show(Color32 color, std::function<void(Effect*)> showAnimationEndAction) {
  Color c{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
  StartCoroutine(ShowAnimation(c, std::move(showAnimationEndAction)));
}

void Effect::Apply(Color c) {
  // Looked up on first use and kept.
  if (!m_SpriteRenderer) m_SpriteRenderer = GetComponent<SpriteRenderer>();
  if (m_SpriteRenderer) m_SpriteRenderer->color = c;
}

Routine Effect::ShowAnimation(Color color, std::function<void(Effect*)> end) {
  // A larger constant makes the fade slower.
  const float speed = 1.0f / GameConfig::EFFECT_ANIMATION_SPEED;
  m_ColorValue = 0;
  // The alpha passed to Show is ignored; only its red, green and blue count.
  color.a = 0;
  Apply(color);
  while (true) {
    m_ColorValue += Time::deltaTime() * speed;
    // Closes a growing share of the remaining gap: with m_ColorValue at 0.1 and then 0.2, alpha
    // goes to 0.1 and then 0.28.
    color.a += (1 - color.a) * std::min(m_ColorValue, 1.0f);
    Apply(color);
    if (1 - color.a <= 0.05f) break;
    co_await WaitForEndOfFrame{};
  }
  color.a = 1;
  Apply(color);
  m_ColorValue = 0;
  while (true) {
    m_ColorValue += Time::deltaTime() * speed;
    color.a *= 1 - std::min(m_ColorValue, 1.0f);
    Apply(color);
    if (color.a <= 0.05f) break;
    co_await WaitForEndOfFrame{};
  }
  color.a = 0;
  Apply(color);
  // Called last, when the sprite is already transparent and no member is used any more.
  if (end) end(this);
}

}  // namespace mg::PEVRA_BigWatermelon
