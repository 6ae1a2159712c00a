/*
 * Spawns short-lived star images under the component's own transform, with separate tweens for
 * movement, spin and fade. The caller places the transform before calling Play.
 */
#include "tile_match/miru_hit_burst.h"

#include <cmath>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/math.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"

namespace mg {

void MiruHitBurst::Play() {
  Engine::BuildScope scope;
  for (int i = 0; i < count; ++i) {
    GameObject* obj = GameObject::CreateWith<RectTransform>("spark", transform());
    auto* rt = static_cast<RectTransform*>(obj->transform());
    float side = Random::Range(36.0f, 64.0f);
    rt->SetSizeDelta({side, side});
    auto* image = obj->AddComponent<UiImage>();
    image->sprite = star;
    image->raycastTarget = false;
    // An even spread with up to 12 degrees of jitter: of 10 stars, number 3 aims at 108 and ends
    // between 96 and 120.
    float angle = (360.0f * static_cast<float>(i) / static_cast<float>(count) + Random::Range(-12.0f, 12.0f)) * kDeg2Rad;
    float reach = distance * Random::Range(0.6f, 1.0f);
    // Height is cut to 0.6 of the reach, which flattens the burst: 260 sideways, at most 156
    // upwards.
    DOAnchorPos(rt, {std::cos(angle) * reach, std::sin(angle) * reach * 0.6f}, seconds).SetEase(Ease::OutCubic);
    DOLocalRotate(rt, Random::Range(-180.0f, 180.0f), seconds);
    DOFade(image, 0, seconds).SetEase(Ease::InQuad);
    Destroy(obj, seconds);
  }
}

}  // namespace mg
