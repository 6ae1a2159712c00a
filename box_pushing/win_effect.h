#pragma once
// The win panel's celebration: a golden glow turning behind the stars, and the stars pulsing,
// for as long as the panel is shown.
#include <vector>

#include "runtime/component.h"
#include "runtime/object.h"

namespace mg::pushbox {

class WinEffect : public Component {
 public:
  Ref<Transform> glow;
  std::vector<Ref<Transform>> stars;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mg::pushbox
