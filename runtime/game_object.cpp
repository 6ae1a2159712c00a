/*
 * Builds scene objects, keeps their active state in step down the tree, and finds them by name,
 * path or tag. A new object is handed to a scene, which owns it, and is then linked under its
 * parent or listed as a root. Components are attached afterwards and announced to the current
 * engine, which also receives the enable, disable and destroy requests made here. Each object
 * caches whether it is active in the hierarchy, and the lookups rely on that cache to skip whole
 * inactive branches.
 */
#include "runtime/game_object.h"

#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/scene.h"

namespace mg {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
  // The raw pointer is taken before the move; the transform itself lives as the first entry of
  // components_.
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  Engine& engine = Engine::Current();
  // A child always starts in its parent's scene, whichever scene is active.
  Scene* scene = parent ? parent->gameObject()->scene() : engine.activeScene();
  GameObject* obj = scene->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(t))));
  if (parent) {
    obj->transform_->parent_ = parent;
    parent->children_.push_back(obj->transform_);
    // Copying the flag is enough here: the object holds nothing but its transform yet, so no
    // component needs an enable or disable call.
    obj->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    obj->transform_->MarkDirty();  // a derived transform (a UI rect) places itself in its parent
  } else {
    scene->AddRoot(obj);
  }
  return obj;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // The listener flags must be set before this runs, as AddComponent does. Bits are added and not
  // taken back when a component goes, so a set bit means one may be present, a clear bit that none
  // was ever added.
  kindBits_ |= raw->kindBits() | (raw->contactListener_ ? Component::kContactListenerKind : 0u) |
               (raw->stayListener_ ? Component::kStayListenerKind : 0u);
  components_.push_back(std::move(c));
  if (!raw->IsTransform()) Engine::Current().RegisterComponent(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  // Under an inactive parent this changes activeSelf_ alone; the object follows that setting once
  // the parent is switched on.
  UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk, since nothing below can change either. A child switched off
  // itself therefore stays off when its parent comes on.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Current();
  // Components first on the way up, children first on the way down, so a child never runs
  // while its parent is off.
  if (now) {
    // Indexed, with the size read again each round, so the loop stays valid if an enable call adds
    // a component and the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i)
      if (!components_[i]->IsTransform()) engine.ComponentEnabled(components_[i].get());
  }
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject()->UpdateActiveInHierarchy(now);
  if (!now) {
    for (size_t i = 0; i < components_.size(); ++i)
      if (!components_[i]->IsTransform()) engine.ComponentDisabled(components_[i].get());
  }
}

void GameObject::MoveToScene(Scene* target) {
  if (scene_ == target) return;
  Scene* from = scene_;
  // Ownership passes straight from the old scene to the new one. Parent and child links are not
  // touched here, so each descendant is moved in turn.
  target->Adopt(from->Release(this));
  for (Transform* child : transform_->children()) child->gameObject()->MoveToScene(target);
}

namespace {

// For "A/B/C" this finds a root A, then B among its children, then C among those of B. Each level
// takes the first usable child of that name without backing up to a namesake; if a later part is
// missing, the search goes on with the next root.
GameObject* FindByPathIn(Scene* scene, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : scene->rootObjects()) {
    if (root->name != rootName || !root->activeInHierarchy() || root->IsDestroyRequested()) continue;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform();
    std::string_view rest = path.substr(slash + 1);
    bool ok = true;
    while (!rest.empty() && ok) {
      size_t s = rest.find('/');
      std::string_view part = rest.substr(0, s);
      rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
      Transform* next = nullptr;
      for (Transform* c : t->children()) {
        GameObject* g = c->gameObject();
        if (g->name == part && g->activeInHierarchy() && !g->IsDestroyRequested()) {
          next = c;
          break;
        }
      }
      if (!next) ok = false;
      else t = next;
    }
    if (ok) return t->gameObject();
  }
  return nullptr;
}

template <class F>
void ForEachActive(GameObject* obj, const F& f) {
  // Stopping here drops the whole branch. Otherwise a parent is visited before its children, and
  // they in list order.
  if (!obj->activeInHierarchy() || obj->IsDestroyRequested()) return;
  f(obj);
  for (Transform* c : obj->transform()->children()) ForEachActive(c->gameObject(), f);
}

template <class F>
void ForEachActiveEverywhere(const F& f) {
  for (Scene* s : Engine::Current().loadedScenes())
    for (GameObject* root : s->rootObjects()) ForEachActive(root, f);
}

}  // namespace

GameObject* GameObject::Find(std::string_view pathOrName) {
  if (pathOrName.empty()) return nullptr;
  if (pathOrName.find('/') != std::string_view::npos) {
    for (Scene* s : Engine::Current().loadedScenes())
      if (GameObject* g = FindByPathIn(s, pathOrName)) return g;
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachActiveEverywhere([&](GameObject* g) {
    // The walk cannot be cut short, so the check on found keeps the first match in scene and
    // depth-first order.
    if (!found && g->name == pathOrName) found = g;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachActiveEverywhere([&](GameObject* g) {
    if (!found && g->tag == tag) found = g;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachActiveEverywhere([&](GameObject* g) {
    if (g->tag == tag) out.push_back(g);
  });
  return out;
}

std::string GameObject::GetPath() const {
  std::string path = name;
  // Built from the leaf upward: "C", then "B/C", then "A/B/C".
  for (Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

void Destroy(GameObject* obj, float delay) {
  if (!obj) return;
  Engine::Current().RequestDestroy(obj, delay);
}

void Destroy(Component* comp, float delay) {
  if (!comp) return;
  // The object reaches its parent and children through transform_, a plain pointer that would
  // dangle if the transform went alone.
  if (comp->IsTransform()) {
    LogError("objects: a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  Engine::Current().RequestDestroy(comp, delay);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  Engine::Current().MoveToPersistent(obj);
}

}  // namespace mg
