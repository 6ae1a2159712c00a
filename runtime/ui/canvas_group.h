#pragma once
// Fades and gates a whole UI sub-tree. Alpha multiplies down the hierarchy; interactable and
// blocksRaycasts are and-ed down it, until a group with ignoreParentGroups.
#include "runtime/component.h"

namespace mg {

class GameObject;

class CanvasGroup : public Component {
 public:
  uint32_t kindBits() const override { return kCanvasGroupKind; }
  float alpha = 1;
  bool interactable = true;
  // When false, graphics below are invisible to raycasts: the pointer passes through to what
  // lies underneath.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined state of every enabled group on obj and its ancestors.
  static State Effective(const GameObject* obj);
};

}  // namespace mg
