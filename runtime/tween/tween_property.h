#pragma once
// What a tween animates. A property reads its start value when the tween starts (after its
// delay, or when a sequence first reaches it), then is told the eased progress on every step.
// Progress may leave 0..1: overshooting eases and incremental loops extrapolate on purpose.
#include <functional>
#include <utility>

#include "runtime/math.h"

namespace mg {

class TweenProperty {
 public:
  virtual ~TweenProperty() = default;
  // Reads the start value; a relative tween's end becomes start + the given amount.
  virtual void Capture(bool relative) = 0;
  virtual void Apply(float progress) = 0;
};

// Unclamped interpolation and offset for every value kind a tween can carry.
inline float TweenLerp(float a, float b, float p) { return a + (b - a) * p; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float p) { return a + (b - a) * p; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float p) { return a + (b - a) * p; }
inline Color TweenLerp(Color a, Color b, float p) { return Color::Lerp(a, b, p); }
inline float TweenAdd(float a, float b) { return a + b; }
inline Vec2 TweenAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 TweenAdd(Vec3 a, Vec3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A value read and written through a getter/setter pair.
template <class T>
class ValueProperty final : public TweenProperty {
 public:
  ValueProperty(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), param_(end) {}

  void Capture(bool relative) override {
    start_ = get_ ? get_() : T{};
    end_ = relative ? TweenAdd(start_, param_) : param_;
  }
  void Apply(float progress) override {
    if (set_) set_(TweenLerp(start_, end_, progress));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T param_;
  T start_{};
  T end_{};
};

// Tweens only time: the tween's callbacks are the whole point (delayed calls, intervals).
class EmptyProperty final : public TweenProperty {
 public:
  void Capture(bool) override {}
  void Apply(float) override {}
};

}  // namespace mg
