/*
 * Polls the fruit manager and redraws only what differs from the values last shown. Init finds the
 * pictures by path and ends with a first Update; a missing picture is skipped, and without a fruit
 * manager nothing is drawn. The manager is held as a plain pointer, so it must stay alive until
 * Destroy clears it.
 */
#include "fruit_merge/fruit_guide.h"

#include <string>

#include "fruit_merge/fruit_manager.h"
#include "fruit_merge/fruit_templates.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/transform.h"
#include "runtime/ui/ui_image.h"

namespace mg::PEVRA_BigWatermelon {

// Dividing by the kind's own radius evens out the strip: a radius of 0.48 gives 0.24 / 0.48 = 0.5,
// or 0.625 as the largest.
float FruitGuide::ChainScale(int kind, bool largest) {
  return kChainRadius / FruitRadius(static_cast<FruitSeriesType>(kind)) * (largest ? kLargestScale : 1.0f);
}

void FruitGuide::Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) {
  m_FruitManager = manager.empty() ? nullptr : dynamic_cast<FruitManager*>(manager[0].manager);
  Transform* next = uiTrans ? uiTrans->Find(kNextFruitPath) : nullptr;
  m_NextFruit = next ? next->GetComponent<UiImage>() : nullptr;
  if (!m_NextFruit) LogError(std::string("FruitGuide/Init()/missing ") + kNextFruitPath);
  Transform* chain = worldTrans ? worldTrans->Find(kChainPath) : nullptr;
  if (!chain) LogError(std::string("FruitGuide/Init()/missing ") + kChainPath);
  for (int kind = 0; kind < kFruitKindCount; ++kind) {
    Transform* t = chain ? chain->Find("chain[" + std::to_string(kind) + "]") : nullptr;
    m_Chain[static_cast<size_t>(kind)] = t ? t->GetComponent<SpriteRenderer>() : nullptr;
  }
  // -1 already means "no next kind", so -2 is used to differ from any real value.
  m_ShownNext = m_ShownLargest = -2;  // both drawn at the first update
  Update();
}

void FruitGuide::Update() {
  if (!m_FruitManager) return;
  int next = m_FruitManager->hasNextKind() ? static_cast<int>(m_FruitManager->NextKind()) : -1;
  if (next != m_ShownNext) {
    m_ShownNext = next;
    if (UiImage* image = m_NextFruit.Get()) {
      image->SetEnabled(next >= 0);
      if (next >= 0) image->sprite = FruitPicture(static_cast<FruitSeriesType>(next));
    }
  }
  int largest = static_cast<int>(m_FruitManager->LargestKind());
  if (largest != m_ShownLargest) ShowChain(m_FruitManager->LargestKind());
}

void FruitGuide::ShowChain(FruitSeriesType largest) {
  m_ShownLargest = static_cast<int>(largest);
  for (int kind = 0; kind < kFruitKindCount; ++kind) {
    SpriteRenderer* r = m_Chain[static_cast<size_t>(kind)].Get();
    if (!r) continue;
    // With largest 3, kinds 0 to 3 turn white, 3 also grows, and the rest stay grey.
    bool reached = kind <= m_ShownLargest;
    r->color = reached ? Color::White() : kUnreached;
    float scale = ChainScale(kind, kind == m_ShownLargest);
    r->transform()->SetLocalScale({scale, scale, 1});
  }
}

// With the manager null, a late Update returns at once.
void FruitGuide::Destroy() {
  m_FruitManager = nullptr;
  m_NextFruit.Reset();
  for (Ref<SpriteRenderer>& r : m_Chain) r.Reset();
}

}  // namespace mg::PEVRA_BigWatermelon
