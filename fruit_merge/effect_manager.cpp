/*
 * Plays merge flashes from a pool that grows on demand. ShowEffect takes an idle flash or builds
 * one, places and turns it, then starts it with a callback that switches it off and queues it for
 * reuse. Until Init has found the template, no new flash is built and ShowEffect does nothing once
 * the queue is empty.
 */
#include "fruit_merge/effect_manager.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg::PEVRA_BigWatermelon {

void EffectManager::Init(Transform*, Transform*, const std::vector<Needed>&) {
  m_EffectPrefab = Resources::Exists(ResPathDefine::EFFECT_PREFAB_PATH);
  if (!m_EffectPrefab)
    LogError(std::string("EffectManager/Init()/m_EffectPrefab Loaded is null, path = ") + ResPathDefine::EFFECT_PREFAB_PATH);
  m_IdleEffectQueue.clear();
}

Effect* EffectManager::GetEffect() {
  while (!m_IdleEffectQueue.empty()) {
    Effect* effect = m_IdleEffectQueue.front().Get();
    // Popped before the null test, so a dead entry leaves the queue and the loop always ends.
    m_IdleEffectQueue.pop_front();
    if (!effect) continue;  // gone with its scene
    effect->gameObject()->SetActive(true);
    return effect;
  }
  if (!m_EffectPrefab) return nullptr;
  GameObject* obj = Resources::Instantiate(ResPathDefine::EFFECT_PREFAB_PATH, nullptr);
  return obj ? obj->AddComponent<Effect>() : nullptr;
}

void EffectManager::ShowEffect(Color32 color, Vec3 pos) {
  Effect* effect = GetEffect();
  if (!effect) return;
  effect->transform()->SetPosition(pos);
  effect->transform()->SetRotation(static_cast<float>(Random::Range(-180, 180)));
  // The callback keeps a plain pointer to this manager, which must outlive a running flash.
  effect->Show(color, [this](Effect* e) { OnEffectShowEndAction(e); });
}

void EffectManager::OnEffectShowEndAction(Effect* effect) {
  effect->gameObject()->SetActive(false);
  m_IdleEffectQueue.push_back(effect);
}

void EffectManager::Destroy() {
  for (const Ref<Effect>& ref : m_IdleEffectQueue)
    if (Effect* e = ref.Get()) mg::Destroy(e->gameObject());
  m_IdleEffectQueue.clear();
  m_EffectPrefab = false;
}

}  // namespace mg::PEVRA_BigWatermelon
