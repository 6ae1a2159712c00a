/*
 * Turns normalised time into eased progress through one switch over the curve, and converts curves
 * to and from their names. The power and bounce families share small helpers, with the Out and
 * InOut forms made by mirroring the In or Out form. The name table is indexed by the enum's
 * numeric value, so the two must stay in step.
 */
#include "runtime/tween/ease.h"

#include <array>
#include <cmath>

namespace mg {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;

// Four parabolas with low points at 0.75, 0.9375 and 0.984375 after the first, meeting at 1 where
// they touch. For t = 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.045, which gives 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPow(float t, int p) {
  float r = t;
  for (int i = 1; i < p; ++i) r *= t;
  return r;
}
float OutPow(float t, int p) { return 1 - InPow(1 - t, p); }
// Each half is the In curve at double speed and half height, the second one turned round. With p =
// 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int p) {
  return t < 0.5f ? InPow(2 * t, p) / 2 : 1 - InPow(2 - 2 * t, p) / 2;
}

// The order must match the enum because positions are cast straight to Ease. The size comes from
// Flash, so Flash has to stay the last enumerator.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Flash) + 1> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash",
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0)) t = 0;  // also catches NaN
  if (t > 1) t = 1;
  // c3 = c1 + 1 makes the Back curves land on 1, since c3 - c1 = 1. InBack first dips below zero,
  // to about -0.088 at t = 0.5.
  constexpr float c1 = kBackOvershoot, c2 = c1 * 1.525f, c3 = c1 + 1;
  // These set the elastic wave's period: 3 units of 10t, or 0.3 of the duration, and 4.5 units of
  // 20t, or 0.225.
  constexpr float e1 = kTwoPi / 3, e2 = kTwoPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(2 * kHalfPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The formula alone would give 2^-10, about 0.001, at t = 0, so the end is pinned to start
    // without a jump. OutExpo and the elastic curves pin their ends likewise.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // Relies on the clamp above: t beyond 1 would take the root of a negative number.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic:
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * e1);
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * e1) + 1;
    case Ease::InOutElastic:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * e2)) / 2
                      : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * e2) / 2 + 1;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // Progress finishes at 0, so the tweened value ends where it began.
    case Ease::Flash: return t < 0.5f ? 2 * t : 2 - 2 * t;
  }
  // Reached for a value outside the enum, which then runs linearly; EaseName gives the matching
  // "Linear".
  return t;
}

// The match is exact and case-sensitive.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace mg
