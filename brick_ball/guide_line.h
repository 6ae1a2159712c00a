#pragma once
// The aim: the input area that turns the launcher, the guide line that previews the path with
// one bounce, and the inset of the guide's invisible walls by a ball's radius.
#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/input/event_handlers.h"
#include "runtime/math.h"

namespace mg {
class LineRenderer;
}

namespace mg::brickball {

class DragRotation : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  bool isInteractable = false;
  Ref<Transform> playerCenter;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 private:
  bool Locked() const;
  void AimAt(Vec2 screen);
};

class GuideLine : public Component {
 public:
  Ref<LineRenderer> lr0;
  Ref<LineRenderer> lr1;
  Ref<LineRenderer> lr2;
  Ref<LineRenderer> lr3;
  float distance = 9;
  uint32_t _mask0 = 0, _mask1 = 0, _mask2 = 0, _mask3 = 0, _hit2Mask = 0;
  std::vector<Ref<Transform>> dots;
  bool isLine = false;
  bool isOff = false;
  int _modecount = -1;
  int _lineType = -1;

  void Awake() override;
  void FixedUpdate() override;
  void GuidelineOn();
  void GuidelineOff();
  // The preview's points: the launch point, the bounce (if any) and the end.
  std::vector<Vec2> Points() const;

 private:
  void DrawMode0(Vec3 p, Vec2 end);
  void DrawMode1(Vec3 p, Vec2 hit, Vec2 end);
  void ApplyScheme(int scheme);
  std::vector<Vec2> points_;
};

class SetTriggerPos : public Component {
 public:
  enum class TriggerType { Left = 0, Right = 1, Top = 2, Bot = 3 };
  TriggerType triggerType = TriggerType::Left;
  float ballRadius = 0;
  void Start() override;
};

}  // namespace mg::brickball
