/*
 * Turns a drag into a launch angle and draws where the shot will go. DragRotation rotates
 * playerCenter and fires through Player on release. GuideLine casts a ray along its own up
 * direction on each physics step, reflects it at the first wall and casts once more with the
 * distance left, then passes the points to DrawMode0 (no hit) or DrawMode1 (one bounce).
 * SetTriggerPos shifts the walls that the rays test.
 */
#include "brick_ball/guide_line.h"

#include <cmath>

#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/player.h"
#include "runtime/game_object.h"
#include "runtime/layers.h"
#include "runtime/physics/collider2d.h"
#include "runtime/physics/physics2d.h"
#include "runtime/render/camera.h"
#include "runtime/render/line_renderer.h"

namespace mg::brickball {

// ---- DragRotation ---------------------------------------------------------------------------

bool DragRotation::Locked() const {
  // A missing launcher or game counts as locked, so the pointer handlers do nothing then.
  CtrGame* game = CtrGame::instance();
  return !playerCenter || !game || game->IsLock();
}

void DragRotation::AimAt(Vec2 screen) {
  Camera* camera = Camera::main();
  if (!camera || !playerCenter) return;
  Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  Vec3 pivot = playerCenter->position();
  playerCenter->SetRotation(rules::AimAngle(world.x - pivot.x, world.y - pivot.y));
}

void DragRotation::OnPointerDown(PointerEventData& eventData) {
  if (Locked()) return;
  // Set only by an accepted press, so a drag that began while input was locked neither aims nor
  // fires on release.
  isInteractable = true;
  AimAt(eventData.position);
}

void DragRotation::OnDrag(PointerEventData& eventData) {
  if (Locked() || !isInteractable) return;
  AimAt(eventData.position);
}

void DragRotation::OnPointerUp(PointerEventData& eventData) {
  if (Locked() || !isInteractable) return;
  isInteractable = false;
  // Aims once more before the shot, since the release point can differ from the last drag event.
  AimAt(eventData.position);
  if (Player* player = Player::instance()) player->ShotBall();
}

// ---- GuideLine ------------------------------------------------------------------------------

namespace {

// Computes v - 2(v·n)n, which needs a unit normal. For v = (3, 4) and n = (-1, 0), d is -3 and the
// result is (-3, 4): same length, x reversed.
Vec2 Reflect(Vec2 v, Vec2 n) {
  float d = v.x * n.x + v.y * n.y;
  return {v.x - 2 * d * n.x, v.y - 2 * d * n.y};
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void GuideLine::Awake() {
  if (lr2) lr2->SetEnabled(false);
  if (lr3) lr3->SetEnabled(false);
  uint32_t left = LayerMask::GetMask({"RayTriggerL"});
  uint32_t right = LayerMask::GetMask({"RayTriggerR"});
  uint32_t top = LayerMask::GetMask({"RayTriggerT"});
  // _mask0 serves the first ray. The other masks each leave out one wall, for the second ray that
  // starts on it.
  _mask0 = left | top | right;
  _mask1 = top | left;
  _mask2 = top | right;
  _mask3 = left | right;
  LineRenderer* lines[] = {lr0.Get(), lr1.Get(), lr2.Get(), lr3.Get()};
  int counts[] = {4, 2, 2, 2};
  for (int i = 0; i < 4; ++i)
    if (lines[i]) lines[i]->SetPositionCount(counts[i]);
}

void GuideLine::GuidelineOn() {
  // Switches the first child and not this object, so hiding the line does not by itself stop
  // FixedUpdate.
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
}

void GuideLine::GuidelineOff() {
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

std::vector<Vec2> GuideLine::Points() const { return points_; }

void GuideLine::FixedUpdate() {
  if (isOff) return;
  Vec3 p3 = transform()->position();
  Vec2 p{p3.x, p3.y};
  Vec2 u = transform()->up();
  RaycastHit2D hit = Physics2D::Raycast(p, u, distance, _mask0);
  if (!hit) {
    DrawMode0(p3, p + u * distance);
    return;
  }
  Vec2 h = hit.point;
  Vec2 r = Reflect(h - p, hit.normal);
  GameObject* wall = hit.collider->gameObject();
  // Picks the walls for the second ray. A side hit is told apart by the sign of x, so the field
  // must be centred on x = 0: a hit at x = 2 is the right wall and leaves top and left. The top
  // wall is recognised by its object name, so renaming it would send its hits down the side
  // branch.
  if (wall->name != "TriggerReal T")
    _hit2Mask = h.x > 0 ? _mask1 : _mask2;
  else
    _hit2Mask = wall->CompareTag("Block") ? _mask0 : _mask3;
  // Both legs share one length: with distance 9 and a wall 5 away, the second leg gets 4.
  float rest = distance - Length(h - p);
  float rl = Length(r);
  // A hit at the launch point gives a zero vector, and the guard avoids dividing by its length.
  Vec2 rn = rl > 0 ? Vec2{r.x / rl, r.y / rl} : Vec2{0, 0};
  // Started a hair off the surface, or the second ray would find the wall it leaves.
  RaycastHit2D second = Physics2D::Raycast(h + rn * 0.001f, rn, rest, _hit2Mask);
  DrawMode1(p3, h, second ? second.point : h + rn * rest);
}

void GuideLine::ApplyScheme(int scheme) {
  // _lineType starts at -1, so the first scheme is always applied unless isLine is set.
  if (isLine || scheme == _lineType) return;
  _lineType = scheme;
  auto fade = [](LineRenderer* lr, float from, float to) {
    if (!lr) return;
    Color c = lr->startColor;
    lr->startColor = c.WithAlpha(from);
    lr->endColor = c.WithAlpha(to);
  };
  if (scheme == 0) fade(lr1.Get(), 1, 0);
  if (scheme == 1) {
    // Each line starts at the alpha where the previous one ended, so the fade runs on across the
    // bounce. The colours themselves are kept.
    fade(lr1.Get(), 1, 0.8f);
    fade(lr2.Get(), 0.8f, 0);
  }
  if (scheme == 2) {
    fade(lr1.Get(), 1, 1);
    fade(lr2.Get(), 1, 0.6f);
    fade(lr3.Get(), 0.6f, 0);
  }
}

void GuideLine::DrawMode0(Vec3 p, Vec2 end) {
  // Point counts and fades are set only when the mode changes, while positions are written on each
  // call. _modecount starts at -1, so the first draw sets them up.
  if (_modecount != 0) {
    _modecount = 0;
    ApplyScheme(0);
    if (lr0) lr0->SetPositionCount(4);
    if (lr1) lr1->SetPositionCount(2);
    if (lr2) lr2->SetPositionCount(0);
    if (lr3) lr3->SetPositionCount(0);
  }
  for (size_t i = 0; i < 2 && i < dots.size(); ++i) dots[i]->gameObject()->SetActive(false);
  Vec3 e{end.x, end.y, 0};
  // lr0 has four points in this mode, so the end is repeated to fill them and the shape stays a
  // straight line.
  if (lr0) lr0->SetPositions({p, e, e, e});
  if (lr1) lr1->SetPositions({p, e});
  points_ = {{p.x, p.y}, end};
}

void GuideLine::DrawMode1(Vec3 p, Vec2 hit, Vec2 end) {
  if (_modecount != 1) {
    _modecount = 1;
    ApplyScheme(1);
    if (lr0) lr0->SetPositionCount(3);
    if (lr1) lr1->SetPositionCount(2);
    if (lr2) lr2->SetPositionCount(2);
    if (lr3) lr3->SetPositionCount(0);
  }
  Vec3 h{hit.x, hit.y, 0}, e{end.x, end.y, 0};
  if (lr0) lr0->SetPositions({p, h, e});
  if (!dots.empty()) {
    dots[0]->gameObject()->SetActive(true);
    dots[0]->SetPosition(h);
  }
  if (dots.size() > 1) dots[1]->gameObject()->SetActive(false);
  if (lr1) lr1->SetPositions({p, h});
  if (lr2) {
    // Awake disabled lr2. It stays enabled after the first bounce, and DrawMode0 hides it by
    // setting its point count to 0.
    lr2->SetEnabled(true);
    lr2->SetPositions({h, e});
  }
  points_ = {{p.x, p.y}, hit, end};
}

// ---- SetTriggerPos --------------------------------------------------------------------------

void SetTriggerPos::Start() {
  // The rays trace a ball's centre, which turns back one radius before the wall. A left wall at x
  // = -3 with radius 0.2 moves to -2.8. The shift is applied once, so ballRadius must be set
  // before Start.
  Vec3 p = transform()->position();
  float r = ballRadius;
  switch (triggerType) {
    case TriggerType::Left: p.x += r; break;
    case TriggerType::Right: p.x -= r; break;
    case TriggerType::Top: p.y -= r; break;
    case TriggerType::Bot: p.y += r; break;
  }
  transform()->SetPosition(p);
}

}  // namespace mg::brickball
