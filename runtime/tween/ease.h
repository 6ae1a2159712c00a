#pragma once
// Easing curves by their standard names. Each maps normalised time 0..1 to progress; the Back
// and Elastic families leave 0..1 on purpose (overshoot), so values are never clamped here.
#include <cstdint>
#include <optional>
#include <string_view>

namespace mg {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // Flash goes to the end and back once over the duration, a blink.
  Flash,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the Back family.
constexpr float kBackOvershoot = 1.70158f;

// Progress at normalised time t; t is clamped to 0..1 first.
float EvaluateEase(Ease ease, float t);

// "OutBack" -> Ease::OutBack; nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace mg
