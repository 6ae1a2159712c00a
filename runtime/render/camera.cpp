/*
 * Converts between world units, screen pixels and viewport fractions, and keeps track of the live
 * cameras. A camera enters a shared registry in its constructor and leaves it in its destructor;
 * main and allCameras filter that list anew on each call. The conversions combine pixelsPerUnit
 * with the transform's position and rotation.
 */
#include "runtime/render/camera.h"

#include <cmath>

#include "runtime/game_object.h"
#include "runtime/render/screen.h"

namespace mg {

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

Camera::Camera() : slot_(Registry().size()) { Registry().push_back(this); }

// Erasing shifts the later cameras down one place, so they are renumbered to keep slot_ equal to
// the list index. Creation order survives.
Camera::~Camera() {
  auto& list = Registry();
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(slot_));
  for (size_t i = slot_; i < list.size(); ++i) list[i]->slot_ = i;
}

float Camera::aspect() const {
  int h = Screen::height();
  return h > 0 ? static_cast<float>(Screen::width()) / h : 1;
}

float Camera::pixelsPerUnit() const {
  // The floor keeps the divisor above zero. A 720 pixel high screen at size 5 gives 72 pixels per
  // unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return Screen::height() / (2 * size);
}

Rect Camera::visibleWorldRect() const {
  Vec3 p = transform()->position();
  float h = orthographicSize * 2, w = h * aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 p = transform()->position();
  float ppu = pixelsPerUnit();
  Vec2 offset{(screen.x - Screen::width() * 0.5f) / ppu, (screen.y - Screen::height() * 0.5f) / ppu};
  offset = Rotate(offset, transform()->rotation());
  return {p.x + offset.x, p.y + offset.y, p.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 p = transform()->position();
  float ppu = pixelsPerUnit();
  // Turning by the negative angle undoes the rotation ScreenToWorldPoint applies.
  Vec2 d = Rotate(Vec2{world.x - p.x, world.y - p.y}, -transform()->rotation());
  return {d.x * ppu + Screen::width() * 0.5f, d.y * ppu + Screen::height() * 0.5f, world.z - p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  return ScreenToWorldPoint({v.x * Screen::width(), v.y * Screen::height(), v.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z};
}

ViewTransform Camera::WorldToTarget() const {
  // target = (R(-rot) * (world - cam)) * ppu + centre, with y flipped for a top-left origin.
  Vec3 p = transform()->position();
  float ppu = pixelsPerUnit();
  float r = -transform()->rotation() * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  ViewTransform v;
  v.a = cs * ppu;
  v.c = -sn * ppu;
  v.b = -sn * ppu;
  v.d = -cs * ppu;
  // The translation puts the camera's position at the target's centre. Unrotated at (2, 1) with 72
  // pixels per unit on 1280 x 720, tx is 640 - 144 = 496 and ty is 360 + 72 = 432.
  v.tx = W * 0.5f - (v.a * p.x + v.c * p.y);
  v.ty = H * 0.5f - (v.b * p.x + v.d * p.y);
  return v;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->gameObject() && c->isActiveAndEnabled() && !c->IsDestroyRequested()) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!c->gameObject() || !c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // Remembered as the fallback while the search for a tagged camera goes on; null if no camera
    // qualifies.
    if (!first) first = c;
  }
  return first;
}

}  // namespace mg
