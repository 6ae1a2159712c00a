/*
 * Switches a fruit between frozen and falling, and passes touches between two fruits of one kind
 * to the callback given to Init. Enter calls are always examined, stay calls only after
 * MarkRetryCompound. The callback decides which fruit of the pair merges.
 */
#include "fruit_merge/fruit.h"

#include "runtime/game_object.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/rigidbody2d.h"

namespace mg::PEVRA_BigWatermelon {

void Fruit::Init(FruitSeriesType fruitSeriesType, CompoundAction onCompoundAction) {
  // Starts frozen, so a waiting fruit hangs still until EnableFruit; a merged one is enabled right
  // after Init.
  DisableFruit();
  // A pile keeps most of its pairs touching every step; none of them needs a stay call.
  if (CircleCollider2D* c = circleCollider2D()) c->SetReportsStays(false);
  m_FruitSeriesType = fruitSeriesType;
  m_OnCompoundAction = std::move(onCompoundAction);
}

Rigidbody2D* Fruit::rigidbody2D() {
  // Looked up on first use and kept; a failed lookup is tried again on the next call.
  if (!m_Rigidbody2D) m_Rigidbody2D = GetComponent<Rigidbody2D>();
  return m_Rigidbody2D;
}

CircleCollider2D* Fruit::circleCollider2D() {
  if (!m_CircleCollider2D) m_CircleCollider2D = GetComponent<CircleCollider2D>();
  return m_CircleCollider2D;
}

void Fruit::DisableFruit() {
  if (Rigidbody2D* rb = rigidbody2D()) rb->SetBodyType(RigidbodyType2D::Static);
  if (CircleCollider2D* c = circleCollider2D()) c->SetEnabled(false);
}

void Fruit::EnableFruit() {
  if (Rigidbody2D* rb = rigidbody2D()) rb->SetBodyType(RigidbodyType2D::Dynamic);
  if (CircleCollider2D* c = circleCollider2D()) c->SetEnabled(true);
}

float Fruit::GetRadius() {
  CircleCollider2D* c = circleCollider2D();
  // Without a collider the radius is 0, and ClampFruitPos then limits the fruit's centre instead
  // of its edge.
  return c ? c->radius() : 0;
}

Fruit* Fruit::Of(const GameObject* obj) {
  if (!obj) return nullptr;
  const auto& list = obj->components();
  if (!list.empty())
    if (auto* f = dynamic_cast<Fruit*>(list.back().get()); f && !f->IsDestroyRequested()) return f;
  return obj->GetComponent<Fruit>();
}

void Fruit::MarkRetryCompound() {
  m_RetryCompound = true;
  if (CircleCollider2D* c = circleCollider2D()) c->SetReportsStays(true);
}

void Fruit::OnCollisionEnter2D(const Collision2D& col) { Report(col); }

// Only a fruit left over by a tie reports stays.
void Fruit::OnCollisionStay2D(const Collision2D& col) {
  if (m_RetryCompound) Report(col);
}

void Fruit::Report(const Collision2D& col) {
  // The last kind has no successor, and a merge makes kind + 1.
  if (m_FruitSeriesType == FruitSeriesType::BigWatermelon) return;
  Fruit* other = Fruit::Of(col.gameObject);
  if (!other || other->m_FruitSeriesType != m_FruitSeriesType) return;
  if (m_OnCompoundAction) m_OnCompoundAction(col, this);
}

}  // namespace mg::PEVRA_BigWatermelon
