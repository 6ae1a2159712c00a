#pragma once
// A named scene object: tag, layer, active flag, one Transform and any number of components.
// Objects are owned by their scene; create them through GameObject::Create and end them with
// Destroy, which takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/component.h"
#include "runtime/transform.h"

namespace mg {

class Scene;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Creates an object in the parent's scene, or in the active scene when parent is null.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Same, with a transform of a derived kind (RectTransform for UI objects).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
  }
  static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> t);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->contactListener_ = kListensForContacts<T>;
    static_cast<Component*>(raw)->stayListener_ = kListensForStays<T>;
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // False when no component of those kinds (Component::KindBit) was ever added here.
  bool MayHold(uint32_t kindBits) const { return (kindBits_ & kindBits) != 0; }

  // Lookup among active objects of every loaded scene: a unique name, or a '/'-separated
  // path of names starting at a root object.
  static GameObject* Find(std::string_view pathOrName);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Path of names from the scene root, '/'-separated.
  std::string GetPath() const;

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  GameObject(std::string n, std::unique_ptr<Transform> t);
  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren(out, includeInactive);
  }

  void MoveToScene(Scene* target);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  size_t sceneSlot_ = 0;  // index in the scene's object list
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  uint32_t kindBits_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

// Requests destruction of an object (with its children) or of one component, at the end of
// this frame, or after delay seconds of scaled time.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* comp, float delay = 0);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace mg
