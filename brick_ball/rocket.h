#pragma once
// The rocket: a gauge that charges one step per turn change and is ready after 25; the player
// picks a launch column and a rocket flies straight up it, destroying every numbered block it
// passes through.
#include <string>
#include <vector>

#include "brick_ball/brick_ball_rules.h"
#include "runtime/component.h"
#include "runtime/input/event_handlers.h"

namespace mg {
class Rigidbody2D;
class SpriteRenderer;
class UiImage;
}  // namespace mg

namespace mg::brickball {

class RocketArea;

class ButtonRocket : public Component {
 public:
  bool isRocketReady = false;
  Ref<RocketArea> rocketArea;
  float reloadCount = 0;
  float reloadMaxCount = rules::kRocketMaxCharge;
  Ref<UiImage> rocketFiilAmount;  // its first child is the "ready" decoration
  std::vector<Ref<Transform>> rokectShotPos;
  Ref<GameObject> fxRocketOn;
  Ref<UiImage> imageRocket;
  Ref<GameObject> buttonClose;
  std::string pRoket = "BrickBall/Roket";

  float ReloadCount() const { return reloadCount; }
  float ReloadMaxCount() const { return reloadMaxCount; }

  void Click_Rocket();
  void Click_Rocket_Area(int num);
  void Cancel();
  void CheckRocketCoolTime();
  void SetFillAmount();
  void Reload();

 private:
  void ShowShooter(bool value);
  void SetIconAlpha(float alpha);
};

// The column chooser over the field: a tap in a launch column fires up it; a tap anywhere else
// (the hint banner, beside or above the field) fires nothing and cancels nothing, and nothing
// behind the chooser is reached. The HUD's top bar stays above it, so pausing still works.
class RocketArea : public Component, public IPointerClickHandler {
 public:
  // World objects of the field, which may go before the chooser when the scene ends.
  std::vector<Ref<SpriteRenderer>> arrow;
  Ref<UiImage> backImage;
  Ref<ButtonRocket> owner;

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  // The launch column a world point lies in: within half a column's width of it and between
  // the floor and the top wall; -1 outside every column.
  int ColumnAt(Vec2 world) const;

 private:
  Routine ArrowsCo();
};

class Roket : public Component {
 public:
  Ref<Rigidbody2D> rb;
  bool isDestory = true;

  void SetRoket();
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  Routine LifeCo();
};

}  // namespace mg::brickball
