/*
 * Simulates short-lived particles and draws each as a rotated sprite quad. Update picks the clock
 * and passes its time step to Step, which moves and retires the living particles, then emits new
 * ones from the bursts and the steady rate. Positions are stored either in world space or relative
 * to the object; Origin, Draw and bounds must agree on which. Stopping ends emission only, so
 * particles already out live on unless cleared.
 */
#include "runtime/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "runtime/art/ui_kit.h"
#include "runtime/engine.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_quads.h"
#include "runtime/transform.h"

namespace mg {

namespace {
// Equal ends take no random draw, so turning a fixed value into a range shifts every later draw
// from the seeded source. Ends given in reverse order are accepted.
float Pick(FloatRange r) { return r.min == r.max ? r.min : Random::Range(std::min(r.min, r.max), std::max(r.min, r.max)); }

Sprite DefaultDot() {
  static Sprite dot;
  if (!dot) dot = SpriteLibrary::Instance().GetOrCreate("render/particle_dot", [] { return MakeGlow(32, Color::White()); });
  return dot;
}
}  // namespace

void ParticleEmitter::Start() {
  // Play also sets started_, so an emitter played and stopped before Start is not set going again
  // here.
  if (playOnAwake && !started_) Play();
  started_ = true;
}

void ParticleEmitter::Play() {
  started_ = true;
  // Playing again mid-cycle changes nothing; a restart needs Stop first.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  nextBurst_ = 0;
  // Step walks the bursts with one forward index, which needs them in time order. Bursts added
  // during play are not sorted until the next fresh Play.
  std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

Vec2 ParticleEmitter::Origin() const { return simulateInWorldSpace ? transform()->position().xy() : Vec2{}; }

// Works whether or not the emitter is playing. Once maxParticles are alive the rest of the count
// is dropped, not postponed.
void ParticleEmitter::Emit(int count) {
  Vec2 origin = Origin();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // The spread is centred on direction: 90 with a spread of 30 gives 75 to 105 degrees.
    float angle = (direction + Random::Range(-spread / 2, spread / 2)) * kDeg2Rad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    p.position = origin;
    if (shapeRadius > 0) {
      // The square root spreads starts evenly over the circle's area; a draw of 0.25 lands at half
      // the radius, which encloses a quarter of the area.
      float a = Random::Range(0.0f, 2 * kPi), r = shapeRadius * std::sqrt(Random::value());
      p.position += Vec2{std::cos(a), std::sin(a)} * r;
    }
    p.velocity = dir * Pick(startSpeed);
    // The floor keeps the age / lifetime division in Draw finite.
    p.lifetime = std::max(0.01f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (dt > 0) Step(dt);
}

void ParticleEmitter::Step(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += angularVelocity * dt;
  }
  // The dead go before anything is emitted, so their places count as free under maxParticles.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;

  // A zero duration would never bring cycleTime_ down in the loop below.
  float cycle = std::max(duration, 0.01f);
  cycleTime_ += dt;
  // Bursts whose time passed in this step, across a cycle boundary when looping.
  while (true) {
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(cycleTime_, cycle)) Emit(bursts[nextBurst_++].count);
    if (cycleTime_ < cycle) break;
    if (!loop) {
      playing_ = false;
      break;
    }
    cycleTime_ -= cycle;
    nextBurst_ = 0;
    if (cycleTime_ <= 0) break;
  }
  // The fraction is carried over: 10 per second at 0.016 s adds 0.16 a step, so the first particle
  // comes on the seventh step and 0.12 remains.
  rateCarry_ += rateOverTime * dt;
  int n = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(n);
  // A cycle that has just ended without looping still fired its bursts, but adds no steady
  // particles.
  if (playing_) Emit(n);
}

void ParticleEmitter::Draw(DrawList& out, const RenderView&) {
  if (particles_.empty()) return;
  const SpriteInfo* info = SpriteLibrary::Instance().Drawable(sprite ? sprite : DefaultDot());
  Vec2 offset = simulateInWorldSpace ? Vec2{} : transform()->position().xy();
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    Color c = startColor;
    if (!colorOverLifetime.IsEmpty()) {
      Color k = colorOverLifetime.Evaluate(life);
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    float size = p.size * sizeOverLifetime.Evaluate(life);
    if (size <= 0 || c.a <= 0) continue;
    float r = p.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    Vec2 at = p.position + offset;
    Affine2D m{cs, sn, -sn, cs, at.x, at.y, 0};
    // The quad is centred on zero, so the rotation turns it about the particle's own centre.
    AddSpriteQuad(out, info, m, {-size / 2, -size / 2, size, size}, {0, 0, 1, 1}, c);
  }
}

Rect ParticleEmitter::bounds() const {
  Vec2 o = transform()->position().xy();
  if (particles_.empty()) return {o.x, o.y, 0, 0};
  Vec2 offset = simulateInWorldSpace ? Vec2{} : o;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, s = 0;
  for (const Particle& p : particles_) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
    s = std::max(s, p.size);
  }
  for (const auto& k : sizeOverLifetime.keys) s = std::max(s, s * k.value);
  // Padding by the full size covers any rotation, as a square's corner lies about 0.71 of its side
  // from the centre.
  return {x0 + offset.x - s, y0 + offset.y - s, x1 - x0 + 2 * s, y1 - y0 + 2 * s};
}

}  // namespace mg
