/*
 * Answers from the current engine's size on every call and caches nothing; a safe area, once set,
 * is held apart and stays as given when that size changes.
 */
#include "runtime/render/screen.h"

#include <optional>

#include "runtime/engine.h"

namespace mg::Screen {

namespace {
std::optional<Rect>& SafeArea() {
  static std::optional<Rect> area;
  return area;
}
Vec2i Size() {
  Engine* e = Engine::TryCurrent();
  return e ? e->screenSize() : Vec2i{540, 960};
}
}  // namespace

int width() { return Size().x; }
int height() { return Size().y; }

Rect safeArea() {
  if (SafeArea()) return *SafeArea();
  Vec2i s = Size();
  return {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

void SetSafeArea(Rect area) { SafeArea() = area; }
void ResetSafeArea() { SafeArea().reset(); }

// The flip is its own inverse: at height 960, y 100 becomes 860, and 860 becomes 100.
Vec2 FromTopLeft(Vec2 p) { return {p.x, static_cast<float>(height()) - p.y}; }
Vec2 ToTopLeft(Vec2 p) { return {p.x, static_cast<float>(height()) - p.y}; }

}  // namespace mg::Screen
