/*
 * Keeps objects in a packed array, each knowing its own slot, beside a separate ordered list of
 * roots.
 */
#include "runtime/scene.h"

#include <algorithm>

#include "runtime/game_object.h"

namespace mg {

Scene::~Scene() = default;

GameObject* Scene::Adopt(std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  raw->scene_ = this;
  raw->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(obj));
  return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
  size_t slot = obj->sceneSlot_;
  std::unique_ptr<GameObject> out = std::move(objects_[slot]);
  // The last object fills the hole, so no search is needed but objects_ keeps no order; its slot
  // must follow, or a later Release would take the wrong object.
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->sceneSlot_ = slot;
  }
  objects_.pop_back();
  RemoveRoot(obj);
  obj->scene_ = nullptr;
  return out;
}

void Scene::AddRoot(GameObject* obj) { roots_.push_back(obj); }

void Scene::RemoveRoot(GameObject* obj) {
  auto it = std::find(roots_.begin(), roots_.end(), obj);
  if (it != roots_.end()) roots_.erase(it);
}

}  // namespace mg
