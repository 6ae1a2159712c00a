#include "runtime/object.h"

#include <vector>

namespace mg {
namespace {

// Slot table behind every ObjectId. A freed slot keeps its generation, bumped, so old ids to it
// resolve to nothing. The table belongs to the running program as a whole, like the heap.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& slot = t.slots[index];
  slot.object = this;
  id_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() {
  ObjectTable& t = Table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  t.freeList.push_back(id_.index);
  --t.live;
}

Object* Object::Resolve(ObjectId id) {
  if (id.IsNull()) return nullptr;
  ObjectTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace mg
