#pragma once
// A loaded scene: it owns its objects. Root objects keep their order (the order they were made
// or re-parented in), which is the order dumps and searches walk them.
#include <memory>
#include <string>
#include <vector>

namespace mg {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  GameObject* Adopt(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> Release(GameObject* obj);
  void AddRoot(GameObject* obj);
  void RemoveRoot(GameObject* obj);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace mg
