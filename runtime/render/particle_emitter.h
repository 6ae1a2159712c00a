#pragma once
// A small particle emitter: bursts at set times and a steady rate while playing, particles with
// a random lifetime, speed, direction and size, pulled by gravity, coloured and sized over their
// life. Random draws come from the engine's seeded source, so a replay looks the same.
#include <vector>

#include "runtime/render/gradient.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite.h"

namespace mg {

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

struct FloatRange {
  float min = 1, max = 1;
};

class ParticleEmitter : public Renderer {
 public:
  Sprite sprite;  // null: a soft round dot
  bool loop = true;
  bool playOnAwake = true;
  float duration = 1;       // one cycle, seconds
  float rateOverTime = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;

  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{2, 2};   // world units per second
  FloatRange startSize{0.2f, 0.2f};  // world units
  FloatRange startRotation{0, 0};    // degrees
  float angularVelocity = 0;         // degrees per second
  float direction = 90;              // degrees, counter-clockwise from +x
  float spread = 360;                // degrees around direction
  float shapeRadius = 0;             // particles start anywhere in this circle
  Vec2 gravity{0, 0};                // world units per second squared
  Color startColor = Color::White();
  Gradient colorOverLifetime;  // multiplies startColor
  LinearCurve sizeOverLifetime;  // multiplies startSize
  bool simulateInWorldSpace = true;
  bool useUnscaledTime = false;

  void Play();
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Start() override;
  void Update() override;
  void Draw(DrawList& out, const RenderView& view) override;
  Rect bounds() const override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0;
  };
  void Step(float dt);
  Vec2 Origin() const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool started_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace mg
