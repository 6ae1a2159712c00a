#pragma once
// The merge flashes, pooled: a finished flash waits, inactive, in a first-in-first-out queue
// for the next merge.
#include <deque>

#include "fruit_merge/effect.h"
#include "fruit_merge/game_config.h"
#include "runtime/object.h"

namespace mg::PEVRA_BigWatermelon {

class EffectManager : public IManager {
 public:
  void Init(Transform* worldTrans = nullptr, Transform* uiTrans = nullptr, const std::vector<Needed>& manager = {}) override;
  void Destroy() override;
  // color: 8-bit channels; pos: world position.
  void ShowEffect(Color32 color, Vec3 pos);

  size_t idleCount() const { return m_IdleEffectQueue.size(); }

 private:
  Effect* GetEffect();
  void OnEffectShowEndAction(Effect* effect);

  bool m_EffectPrefab = false;  // the template is registered
  std::deque<Ref<Effect>> m_IdleEffectQueue;
};

}  // namespace mg::PEVRA_BigWatermelon
