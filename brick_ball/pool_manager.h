#pragma once
// Scene-object pools, one per template (a resource path). A pool is a component on its own
// object ("Pool " + template), which parents its idle instances; the registry maps templates
// to their pools and forgets a pool when its object goes away with its scene.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"

namespace mg::brickball {

class Pool : public Component {
 public:
  std::string prefab;
  int preLoad = 0;
  bool limit = false;
  int maxCount = 0;
  std::vector<Ref<GameObject>> active;
  std::vector<Ref<GameObject>> inactive;

  int totalCount() const { return static_cast<int>(active.size() + inactive.size()); }
  void PreLoad();
  GameObject* Spawn(Vec3 position, float rotation);
  void Despawn(GameObject* instance);
  // A return after `time` seconds (scaled), skipped when the instance was returned in the
  // meantime, or returned and taken out again: that later use is not cut short.
  void Despawn(GameObject* instance, float time);
  void DestroyUnused(bool limitToPreLoad);
  void DestroyCount(int count);
  bool Holds(const GameObject* instance) const;

  void OnDestroy() override;

 private:
  GameObject* MakeInstance();
  Routine DespawnLater(Ref<GameObject> instance, uint32_t use, double at);
  std::unordered_map<ObjectId, uint32_t> uses_;  // spawns of each instance so far
};

namespace PoolManager {
// A second pool for the same template is refused (logged).
Pool* CreatePool(const std::string& prefab, int preLoad, bool limit, int maxCount);
// Makes a pool (preload 0, unlimited) for a template that has none. Null from a full limited
// pool.
GameObject* Spawn(const std::string& prefab, Vec3 position, float rotation = 0);
void Despawn(GameObject* instance, float time = 0);
Pool* GetPool(const GameObject* instance);
Pool* FindPool(const std::string& prefab);
void DestroyAllInactive(bool limitToPreLoad);
void DeactivatePool(const std::string& prefab);
void DestroyPool(const std::string& prefab);
void DestroyAllPools();
// Called by the pools themselves.
void Add(Pool* pool);
void Remove(Pool* pool);
}  // namespace PoolManager

}  // namespace mg::brickball
