/*
 * Recycles scene objects: a spawn reuses the longest idle instance or makes a new one, and a
 * despawn hides it and queues it again. Each pool tracks its instances in the active and inactive
 * lists, and a use counter per instance lets delayed returns recognise a later use. The
 * PoolManager functions reach a pool by its template through the registry, or by searching the
 * active lists for an instance.
 */
#include "brick_ball/pool_manager.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg::brickball {
namespace {

// Pools of the running engine; a pool of an engine gone is never found again because its
// handle reads as empty.
std::map<std::string, Ref<Pool>>& Registry() {
  static std::map<std::string, Ref<Pool>> pools;
  return pools;
}

// Pads to three digits: "Ball" and 7 give "Ball007", while 1000 simply takes four. The buffer has
// room for any 32-bit int.
std::string Numbered(const std::string& name, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return name + buf;
}

void RemoveRef(std::vector<Ref<GameObject>>& list, const GameObject* obj) {
  list.erase(std::remove_if(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r.Get() == obj; }),
             list.end());
}

}  // namespace

GameObject* Pool::MakeInstance() {
  GameObject* obj = Resources::Instantiate(prefab, transform());
  if (!obj) return nullptr;
  // The new object is in neither list yet, hence the + 1.
  obj->name = Numbered(obj->name, totalCount() + 1);
  return obj;
}

void Pool::PreLoad() {
  if (prefab.empty()) {
    Log("水池里的预制棒是空的！没有发生预加载。");
    return;
  }
  // Active instances count too: with preLoad at 50 and 10 in use, 40 are added. A failed
  // instantiation must leave the loop, since the total would never grow.
  while (totalCount() < preLoad) {
    GameObject* obj = MakeInstance();
    if (!obj) return;
    obj->transform()->SetLocalPosition({0, 0, 0});
    obj->SetActive(false);
    inactive.push_back(obj);
  }
}

bool Pool::Holds(const GameObject* instance) const {
  return std::any_of(active.begin(), active.end(), [instance](const Ref<GameObject>& r) { return r.Get() == instance; });
}

GameObject* Pool::Spawn(Vec3 position, float rotation) {
  GameObject* obj = nullptr;
  // Instances destroyed while idle read as null; they are discarded until a live one turns up or
  // the list runs out.
  while (!inactive.empty() && !obj) {
    obj = inactive.front().Get();
    inactive.erase(inactive.begin());
  }
  if (!obj) {
    // The limit matters only when nothing idle could be reused; it is compared with the active
    // list alone.
    if (limit && static_cast<int>(active.size()) >= maxCount) return nullptr;
    obj = MakeInstance();
    if (!obj) return nullptr;
  }
  Transform* t = obj->transform();
  t->SetPosition(position);
  t->SetRotation(rotation);
  if (t->parent() != transform()) t->SetParent(transform(), true);
  // Listed and counted before activation, so a script that despawns the object as it wakes finds
  // it among the active ones.
  active.push_back(obj);
  ++uses_[obj->GetId()];
  obj->SetActive(true);
  return obj;
}

void Pool::Despawn(GameObject* instance) {
  if (!instance) return;
  // A second return of the same instance ends here. Without the test it would be queued twice and
  // handed to two users at once.
  if (!Holds(instance)) {
    Log("无法展开-找不到实例: " + instance->name + " 在对象池中 " + gameObject()->name);
    return;
  }
  if (instance->transform()->parent() != transform()) instance->transform()->SetParent(transform(), true);
  RemoveRef(active, instance);
  inactive.push_back(instance);
  instance->SetActive(false);
}

void Pool::Despawn(GameObject* instance, float time) {
  if (!instance) return;
  if (time <= 0) {
    Despawn(instance);
    return;
  }
  StartCoroutine(DespawnLater(instance, uses_[instance->GetId()], Time::time() + time));
}

Routine Pool::DespawnLater(Ref<GameObject> instance, uint32_t use, double at) {
  while (instance && instance->activeSelf() && Time::time() < at) co_await WaitForNextFrame{};
  GameObject* obj = instance.Get();
  // If the return was requested during use 3 and the object has since been respawned, the counter
  // reads 4 and the object is left alone.
  if (obj && obj->activeSelf() && uses_[obj->GetId()] == use && Holds(obj)) Despawn(obj);
}

void Pool::DestroyUnused(bool limitToPreLoad) {
  // With preLoad at 50 and 60 idle, true destroys 10 and false all 60. The max stops a negative
  // preLoad from becoming a huge size_t.
  size_t keep = limitToPreLoad ? static_cast<size_t>(std::max(preLoad, 0)) : 0;
  while (inactive.size() > keep) {
    if (GameObject* obj = inactive.back().Get()) {
      uses_.erase(obj->GetId());
      Destroy(obj);
    }
    inactive.pop_back();
  }
}

void Pool::DestroyCount(int count) {
  while (count-- > 0 && !inactive.empty()) {
    if (GameObject* obj = inactive.back().Get()) Destroy(obj);
    inactive.pop_back();
  }
}

void Pool::OnDestroy() {
  active.clear();
  inactive.clear();
  uses_.clear();
  PoolManager::Remove(this);
}

namespace PoolManager {

void Add(Pool* pool) {
  if (pool->prefab.empty()) {
    LogError(pool->gameObject()->name + " 是空的！无法将池添加到池字典.");
    return;
  }
  // The lookup creates an empty slot for a new template. An empty or dead slot is taken over, and
  // adding the same pool again changes nothing.
  Ref<Pool>& slot = Registry()[pool->prefab];
  if (slot && slot.Get() != pool) {
    LogError(pool->prefab + " 已添加到池词典.");
    return;
  }
  slot = pool;
}

void Remove(Pool* pool) {
  auto it = Registry().find(pool->prefab);
  // A pool refused by Add may share the template of a registered one, so a live entry of another
  // pool is left in place.
  if (it != Registry().end() && (it->second.Get() == pool || !it->second)) Registry().erase(it);
}

Pool* FindPool(const std::string& prefab) {
  auto it = Registry().find(prefab);
  if (it == Registry().end()) return nullptr;
  // Dropping the dead entry lets CreatePool make a new pool for the template.
  if (!it->second) {
    Registry().erase(it);
    return nullptr;
  }
  return it->second.Get();
}

Pool* CreatePool(const std::string& prefab, int preLoad, bool limit, int maxCount) {
  if (FindPool(prefab)) {
    LogError("PoolManager: 已存在池 " + prefab);
    return nullptr;
  }
  GameObject* obj = GameObject::Create("Pool " + prefab);
  auto* pool = obj->AddComponent<Pool>();
  // The template must be set before Add, which uses it as the key, and before PreLoad, which
  // instantiates it.
  pool->prefab = prefab;
  pool->preLoad = preLoad;
  pool->limit = limit;
  pool->maxCount = maxCount;
  Add(pool);
  pool->PreLoad();
  return pool;
}

GameObject* Spawn(const std::string& prefab, Vec3 position, float rotation) {
  Pool* pool = FindPool(prefab);
  if (!pool) {
    Log("PoolManager: 为 " + prefab + " 新建了池");
    pool = CreatePool(prefab, 0, false, 0);
    if (!pool) return nullptr;
  }
  return pool->Spawn(position, rotation);
}

// Searches the active lists only, so an idle instance yields null just like an object that was
// never pooled.
Pool* GetPool(const GameObject* instance) {
  for (auto& [prefab, ref] : Registry())
    if (Pool* pool = ref.Get(); pool && pool->Holds(instance)) return pool;
  return nullptr;
}

void Despawn(GameObject* instance, float time) {
  if (!instance) return;
  Pool* pool = GetPool(instance);
  if (!pool) {
    LogError("PoolManager找不到池，例如： " + instance->name);
    return;
  }
  pool->Despawn(instance, time);
}

void DestroyAllInactive(bool limitToPreLoad) {
  for (auto& [prefab, ref] : Registry())
    if (Pool* pool = ref.Get()) pool->DestroyUnused(limitToPreLoad);
}

void DeactivatePool(const std::string& prefab) {
  if (Pool* pool = FindPool(prefab)) {
    // Despawn removes entries from active, so the loop needs its own copy.
    for (auto active = pool->active; Ref<GameObject>& r : active) pool->Despawn(r.Get());
  }
}

void DestroyPool(const std::string& prefab) {
  if (Pool* pool = FindPool(prefab)) {
    Registry().erase(prefab);
    Destroy(pool->gameObject());
  }
}

void DestroyAllPools() {
  // The registry is emptied first and a copy walked, because OnDestroy calls Remove, which could
  // otherwise erase entries during the loop.
  auto pools = Registry();
  Registry().clear();
  for (auto& [prefab, ref] : pools)
    if (Pool* pool = ref.Get()) Destroy(pool->gameObject());
}

}  // namespace PoolManager
}  // namespace mg::brickball
