/*
 * Builds tweens that read and write a transform through its public getters and setters, so each
 * step marks the pose dirty as a direct move would. The value tweens go through PoseTween, which
 * pairs a getter with a setter and hands both to the tween manager. The shake instead draws its
 * whole path up front and plays it back through a property of its own. Without a transform or a
 * manager, the caller gets an empty handle.
 */
#include "runtime/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/rng.h"
#include "runtime/transform.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/tween/tween_system.h"

namespace mg {
namespace {

// The transform stays alive while the tween runs: the manager checks its target first.
template <class T, class Get, class Set>
Tween PoseTween(Transform* t, T to, float duration, Get get, Set set) {
  // A null transform is reported as a caller's mistake, while a missing manager below yields an
  // empty handle without a message.
  if (!t) {
    LogError("tween: no transform to tween");
    return {};
  }
  TweenManager* m = Tweens();
  if (!m) return {};
  // The lambdas hold the bare pointer and the transform is also passed as the target, which is
  // what lets the manager stop before they touch a destroyed one.
  return m->To<T>(t, [t, get] { return get(t); }, [t, set](T v) { set(t, v); }, to, duration);
}

// Works on a copy, and an axis other than 0 or 1 means z.
Vec3 WithAxis(Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}
float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The setter rereads the position at each step and replaces one component, so an x tween and a y
// tween can run together without undoing each other. The local and scale versions below work the
// same way.
Tween MoveAxis(Transform* t, int axis, float to, float duration) {
  return PoseTween<float>(
      t, to, duration, [axis](Transform* x) { return Axis(x->position(), axis); },
      [axis](Transform* x, float v) { x->SetPosition(WithAxis(x->position(), axis, v)); });
}

Tween LocalMoveAxis(Transform* t, int axis, float to, float duration) {
  return PoseTween<float>(
      t, to, duration, [axis](Transform* x) { return Axis(x->localPosition(), axis); },
      [axis](Transform* x, float v) { x->SetLocalPosition(WithAxis(x->localPosition(), axis, v)); });
}

Tween ScaleAxis(Transform* t, int axis, float to, float duration) {
  return PoseTween<float>(
      t, to, duration, [axis](Transform* x) { return Axis(x->localScale(), axis); },
      [axis](Transform* x, float v) { x->SetLocalScale(WithAxis(x->localScale(), axis, v)); });
}

// Offsets from the start position, one per move; the last is zero so the shake ends home.
class ShakeProperty final : public TweenProperty {
 public:
  // The list must not be empty, because Apply indexes size() - 1; DOShakePosition supplies at
  // least two points.
  ShakeProperty(Transform* t, std::vector<Vec3> points) : t_(t), points_(std::move(points)) {}

  // Apply adds its offsets to this position, so moves made by others during the shake are
  // overwritten.
  void Capture(bool) override { start_ = t_->localPosition(); }
  void Apply(float progress) override {
    // Spreads progress evenly over the moves: with 10 points, 0.25 gives p = 2.5, halfway from
    // points_[1] to points_[2]. At 1, p is 10, the index is held at 9 and the fraction at 1, which
    // lands on the final zero. The clamp keeps overshooting eases inside the list.
    float p = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points_.size());
    size_t i = std::min(static_cast<size_t>(p), points_.size() - 1);
    Vec3 from = i == 0 ? Vec3{} : points_[i - 1];
    t_->SetLocalPosition(start_ + Vec3::Lerp(from, points_[i], std::clamp(p - static_cast<float>(i), 0.0f, 1.0f)));
  }

 private:
  Transform* t_;
  std::vector<Vec3> points_;
  Vec3 start_{};
};

// With no engine running, a generator with a fixed seed is used; being static, it carries on its
// sequence from one shake to the next.
Rng& ShakeRandom() {
  if (Engine* e = Engine::TryCurrent()) return e->rng();
  static Rng fallback(1);
  return fallback;
}

}  // namespace

Tween DOMove(Transform* t, Vec3 to, float duration) {
  return PoseTween<Vec3>(
      t, to, duration, [](Transform* x) { return x->position(); }, [](Transform* x, Vec3 v) { x->SetPosition(v); });
}
Tween DOMoveX(Transform* t, float to, float duration) { return MoveAxis(t, 0, to, duration); }
Tween DOMoveY(Transform* t, float to, float duration) { return MoveAxis(t, 1, to, duration); }
Tween DOMoveZ(Transform* t, float to, float duration) { return MoveAxis(t, 2, to, duration); }

Tween DOLocalMove(Transform* t, Vec3 to, float duration) {
  return PoseTween<Vec3>(
      t, to, duration, [](Transform* x) { return x->localPosition(); },
      [](Transform* x, Vec3 v) { x->SetLocalPosition(v); });
}
Tween DOLocalMoveX(Transform* t, float to, float duration) { return LocalMoveAxis(t, 0, to, duration); }
Tween DOLocalMoveY(Transform* t, float to, float duration) { return LocalMoveAxis(t, 1, to, duration); }
Tween DOLocalMoveZ(Transform* t, float to, float duration) { return LocalMoveAxis(t, 2, to, duration); }

Tween DOScale(Transform* t, Vec3 to, float duration) {
  return PoseTween<Vec3>(
      t, to, duration, [](Transform* x) { return x->localScale(); }, [](Transform* x, Vec3 v) { x->SetLocalScale(v); });
}
Tween DOScale(Transform* t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }
Tween DOScaleX(Transform* t, float to, float duration) { return ScaleAxis(t, 0, to, duration); }
Tween DOScaleY(Transform* t, float to, float duration) { return ScaleAxis(t, 1, to, duration); }

// The target is a world angle, and SetRotation subtracts the parent's current rotation at each
// step, so the tween still reaches it if the parent turns meanwhile.
Tween DORotate(Transform* t, float degrees, float duration) {
  return PoseTween<float>(
      t, degrees, duration, [](Transform* x) { return x->rotation(); },
      [](Transform* x, float v) { x->SetRotation(v); });
}
Tween DOLocalRotate(Transform* t, float degrees, float duration) {
  return PoseTween<float>(
      t, degrees, duration, [](Transform* x) { return x->localRotation(); },
      [](Transform* x, float v) { x->SetLocalRotation(v); });
}

Tween DOShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!t) {
    LogError("tween: no transform to shake");
    return {};
  }
  TweenManager* m = Tweens();
  if (!m) return {};
  float safeDuration = std::isfinite(duration) && duration > 0 ? duration : 0;
  // A vibrato of 10 over 0.5 seconds makes 5 moves. The minimum of 2 leaves one real offset plus
  // the return home, and keeps the fade's divisor moves - 1 above zero.
  int moves = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * safeDuration));
  // NaN is replaced first because clamp would let it through into the angles.
  randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
  Rng& rng = ShakeRandom();
  std::vector<Vec3> points;
  points.reserve(static_cast<size_t>(moves));
  float angle = rng.Range(0.0f, 360.0f);
  for (int i = 0; i < moves - 1; ++i) {
    // With randomness 90 the direction turns by 90 to 270 degrees, so successive moves swing to
    // roughly opposite sides.
    if (i > 0) angle += 180 + rng.Range(-randomness, randomness);
    // For 5 moves the factors are 1, 0.75, 0.5 and 0.25, and the closing zero point completes the
    // fade.
    float fade = fadeOut ? static_cast<float>(moves - 1 - i) / static_cast<float>(moves - 1) : 1.0f;
    float r = angle * kDeg2Rad;
    // Drawn even when strength.z is 0, so the number of random draws depends on the moves and not
    // on the strength.
    float depth = rng.Range(-1.0f, 1.0f);
    points.push_back(Vec3{std::cos(r) * strength.x, std::sin(r) * strength.y, depth * strength.z} * fade);
  }
  points.push_back(Vec3{});
  return m->Create(t, std::make_unique<ShakeProperty>(t, std::move(points)), duration);
}

}  // namespace mg
