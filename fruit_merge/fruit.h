#pragma once
// A fruit in the box: its kind, its body and collider, and the report of a touch with a fruit
// of its own kind. A fruit takes part in one merge at most: once merged it reports nothing more.
#include <functional>

#include "fruit_merge/game_config.h"
#include "runtime/component.h"

namespace mg {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
}  // namespace mg

namespace mg::PEVRA_BigWatermelon {

class Fruit : public Component {
 public:
  using CompoundAction = std::function<void(const Collision2D&, Fruit*)>;

  void Init(FruitSeriesType fruitSeriesType, CompoundAction onCompoundAction);
  // Frozen at the top or after game over: a static body with its collider off.
  void DisableFruit();
  void EnableFruit();
  void Fall() { EnableFruit(); }
  // As configured on the collider, without the object's scale.
  float GetRadius();

  FruitSeriesType FruitType() const { return m_FruitSeriesType; }
  Rigidbody2D* rigidbody2D();
  CircleCollider2D* circleCollider2D();

  bool isCompounded() const { return m_IsCompounded; }
  void MarkCompounded() { m_IsCompounded = true; }
  // A touch with a fruit of its kind that no side could handle (both at the same point): the
  // pair is tried again while it keeps touching. Only such a fruit listens to stay calls.
  void MarkRetryCompound();
  bool retryCompound() const { return m_RetryCompound; }

  // The fruit of an object, or null. Contact calls ask this for every touch, so it looks at the
  // component the manager adds last before searching the object.
  static Fruit* Of(const GameObject* obj);

  void OnCollisionEnter2D(const Collision2D& col) override;
  void OnCollisionStay2D(const Collision2D& col) override;

 private:
  void Report(const Collision2D& col);

  Rigidbody2D* m_Rigidbody2D = nullptr;
  CircleCollider2D* m_CircleCollider2D = nullptr;
  FruitSeriesType m_FruitSeriesType = FruitSeriesType::Mangosteen;
  CompoundAction m_OnCompoundAction;
  bool m_IsCompounded = false;
  bool m_RetryCompound = false;
};

}  // namespace mg::PEVRA_BigWatermelon
