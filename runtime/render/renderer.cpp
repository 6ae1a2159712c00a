#include "runtime/render/renderer.h"

namespace mg {

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> list;
  return list;
}
uint64_t nextSerial = 1;
}  // namespace

Renderer::Renderer() : serial_(nextSerial++), slot_(Registry().size()) { Registry().push_back(this); }

Renderer::~Renderer() {
  auto& list = Registry();
  // Swap-remove: the draw order comes from sorting, not from this list.
  list[slot_] = list.back();
  list[slot_]->slot_ = slot_;
  list.pop_back();
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

}  // namespace mg
