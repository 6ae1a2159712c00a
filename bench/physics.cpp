// What our physics layer costs on top of Box2D: the same two scenes, once through our
// components (transform sync, layer filter, contact calls delivered to components) and once
// through raw Box2D calls with an equivalent contact listener. Both run the same Box2D calls
// in the same order, so their trajectories must match bit for bit; the summary says so.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/physics/box_collider2d.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody2d.h"
#include "bench/paired_runs.h"

namespace {

using namespace mg;
// Builds each scene from a seeded Layout, steps it for a fixed number of steps and compares the
// time per step and the final ball positions of two variants. Ours and Raw share one informal
// interface (constructor from a Layout, Step, Hash), which is all RunEpisodes needs to drive
// either. Each episode gets a fresh variant, and its figures go into Results(), keyed by scene and
// variant, where PrintSummary picks them up after the runs. Walls, blocks and balls must be
// created in the same order with the same values on both sides, or the hashes stop matching.
constexpr float kStep = 0.02f;

// ---- the two scenes, as data both variants build from -------------------------------------

struct Box {
  Vec2 center, size;
};
// Two balls of equal kind count a touch when they meet; in the volley each ball has kind 0, in the
// fruit box the kind also picks the radius.
struct Ball {
  Vec2 at, velocity;
  float radius;
  int kind;
};
// The name is also the scene's key in Results(), so two layouts must not share one.
struct Layout {
  const char* name;
  Vec2 gravity;
  std::vector<Box> walls, blocks;
  std::vector<Ball> balls;
  PhysicsMaterial2D ballMaterial;
  bool ballsCollide;
  int steps;
};

// The inner faces lie exactly on the given bounds, and the side walls run past them by t at both
// ends to close the corners. With halfWidth 3.2, bottom -5.5 and top 5.5, the side walls are 12
// high, from -6 to 6, and the floor's top face is at -5.5.
void AddWalls(Layout& s, float halfWidth, float bottom, float top) {
  const float t = 0.5f, h = top - bottom;
  s.walls.push_back({{-halfWidth - t / 2, bottom + h / 2}, {t, h + 2 * t}});
  s.walls.push_back({{halfWidth + t / 2, bottom + h / 2}, {t, h + 2 * t}});
  s.walls.push_back({{0, bottom - t / 2}, {2 * halfWidth, t}});
  s.walls.push_back({{0, top + t / 2}, {2 * halfWidth, t}});
}

// A late brick-ball volley: 300 balls among 42 blocks, no gravity, balls pass through balls.
Layout Volley() {
  // Zero friction, full bounce and a zero threshold keep the balls moving for the whole episode:
  // Box2D would otherwise stop slow impacts from bouncing.
  Layout s{"volley", {0, 0}, {}, {}, {}, {.friction = 0, .bounciness = 1, .bounceThreshold = 0}, false, 500};
  AddWalls(s, 3.2f, -5.5f, 5.5f);
  // Rows go from y 4.5 down to 0, so the lowest block edge is at -0.4. Balls start no higher than
  // -0.8 plus their radius 0.12, that is -0.68, so none begins inside a block.
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 7; ++i) s.blocks.push_back({{-2.7f + 0.9f * i, 4.5f - 0.9f * j}, {0.8f, 0.8f}});
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-3.0f, 3.0f), y(-5.2f, -0.8f), angle(0, 2 * kPi);
  for (int i = 0; i < 300; ++i) {
    float a = angle(rng);
    s.balls.push_back({{x(rng), y(rng)}, Vec2{std::cos(a), std::sin(a)} * 15.0f, 0.12f, 0});
  }
  return s;
}

// A full fruit box: 150 circles of mixed sizes falling into a box and piling up.
Layout FruitBox() {
  Layout s{"fruit box", {0, -9.81f}, {}, {}, {}, {.friction = 0.5f, .bounciness = 0.1f}, true, 600};
  AddWalls(s, 3.0f, 0, 30);
  const float radii[] = {0.2f, 0.25f, 0.3f, 0.4f, 0.5f};
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> kind(0, 4);
  std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
  // Six to a row makes 25 rows, the last at y = 1 + 1.05 * 24 = 26.2, below the lid at 30. The row
  // spacing of 1.05 leaves room for the largest diameter, 1.0.
  for (int i = 0; i < 150; ++i) {
    int k = kind(rng);
    s.balls.push_back({{-2.5f + 1.0f * (i % 6) + jitter(rng), 1.0f + 1.05f * (i / 6)}, {0, 0}, radii[k], k});
  }
  return s;
}

// Works on the float's bits, so a difference in the last place changes the result, where a
// comparison with a tolerance would hide it. The multiplication makes the order of the values
// matter.
uint64_t Mix(uint64_t h, float v) { return (h ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull; }

// ---- through our components ---------------------------------------------------------------

class BlockHits : public Component {
 public:
  int hits = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (c.gameObject->CompareTag("Ball")) ++hits;
  }
};

// A wall or block has no BallTouches, so hitting one counts; another ball counts only if its kind
// is equal. A ball of kind 2 counts a wall and another 2, but not a 3. Raw::Count must follow the
// same rule.
class BallTouches : public Component {
 public:
  explicit BallTouches(int k) : kind(k) {}
  int kind;
  int touches = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (auto* other = c.gameObject->GetComponent<BallTouches>(); !other || other->kind == kind) ++touches;
  }
};

struct Ours {
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  PhysicsWorld2D* world = nullptr;
  std::vector<GameObject*> balls;

  explicit Ours(const Layout& s) {
    // Together with the process id, the counter gives every instance its own data directory, which
    // the destructor can then delete without touching another's.
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("mg_bench_physics_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    EngineConfig config;
    config.dataDir = dir;
    engine = std::make_unique<Engine>(config);
    world = &PhysicsWorld2D::Install(*engine);
    world->SetGravity(s.gravity);
    LayerMask::SetLayerName(8, "Ball");
    // Counterpart of the 0xFFFD mask in Raw; balls still meet walls and blocks, which stay off
    // layer 8.
    if (!s.ballsCollide) world->IgnoreLayerCollision(8, 8);
    for (const Box& b : s.walls) MakeBox("wall", b);
    for (const Box& b : s.blocks) MakeBox("block", b)->AddComponent<BlockHits>();
    for (const Ball& b : s.balls) {
      GameObject* g = GameObject::Create("ball");
      g->tag = "Ball";
      g->layer = 8;
      g->transform()->SetPosition(b.at);
      auto* rb = g->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.useAutoMass = true});
      g->AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = b.radius, .material = s.ballMaterial});
      g->AddComponent<BallTouches>(b.kind);
      rb->SetVelocity(b.velocity);
      balls.push_back(g);
    }
  }
  ~Ours() {
    // The engine goes first, since it was given this directory as its data directory; world and
    // balls must not be used after this.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static GameObject* MakeBox(const char* name, const Box& b) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(b.center);
    g->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = b.size});
    return g;
  }
  // Steps the physics system directly instead of running an engine frame, so the rest of the frame
  // stays out of the measurement.
  void Step() { world->FixedStep(kStep); }
  // Reads the transforms, not the bodies, so a position that physics failed to copy back would
  // also show up as a mismatch. Raw::Hash must use the same seed, ball order and x-then-y order.
  uint64_t Hash() const {
    uint64_t h = 1469598103934665603ull;
    for (GameObject* g : balls) {
      Vec3 p = g->transform()->position();
      h = Mix(Mix(h, p.x), p.y);
    }
    return h;
  }
};

// ---- through raw Box2D --------------------------------------------------------------------

struct Raw final : b2ContactListener {
  enum class Kind : uintptr_t { Wall = 1, Block, Ball };
  struct Tag {
    Kind kind;
    int ballKind = 0;
    int count = 0;
  };
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> balls;
  std::vector<std::unique_ptr<Tag>> tags;

  explicit Raw(const Layout& s) : world(std::make_unique<b2World>(b2Vec2(s.gravity.x, s.gravity.y))) {
    world->SetContactListener(this);
    for (const Box& b : s.walls) MakeBox(b, Kind::Wall);
    for (const Box& b : s.blocks) MakeBox(b, Kind::Block);
    for (const Ball& b : s.balls) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(b.at.x, b.at.y);
      // Taken from the component's own default, so both sides keep the same damping if that
      // default changes.
      bd.angularDamping = Rigidbody2D::Def{}.angularDrag;
      b2Body* body = world->CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = b.radius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.friction = s.ballMaterial.friction;
      fd.restitution = s.ballMaterial.bounciness;
      fd.restitutionThreshold = s.ballMaterial.bounceThreshold;
      // Box2D derives the mass from density and area, so a ball of radius 0.5 weighs about 0.785.
      fd.density = 1;
      fd.filter.categoryBits = 2;
      // 0xFFFD lacks the bit of value 2, the balls' own category, so ball pairs are filtered out.
      // Walls and blocks keep Box2D's default category 1, which the mask still accepts.
      fd.filter.maskBits = s.ballsCollide ? 0xFFFF : 0xFFFD;
      fd.userData.pointer = NewTag(Kind::Ball, b.kind);
      body->CreateFixture(&fd);
      body->SetLinearVelocity({b.velocity.x, b.velocity.y});
      balls.push_back(body);
    }
  }
  uintptr_t NewTag(Kind k, int ballKind = 0) {
    // Fixtures keep the tag's bare address. Each tag is its own allocation, so the address holds
    // when the vector grows.
    tags.push_back(std::make_unique<Tag>(Tag{k, ballKind}));
    return reinterpret_cast<uintptr_t>(tags.back().get());
  }
  void MakeBox(const Box& b, Kind kind) {
    b2BodyDef bd;
    bd.position.Set(b.center.x, b.center.y);
    b2Body* body = world->CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = PhysicsMaterial2D{}.friction;
    fd.userData.pointer = NewTag(kind);
    body->CreateFixture(&fd);
  }
  // The same game rules as the components: blocks count ball hits, balls count touches.
  void BeginContact(b2Contact* c) override {
    // Every fixture is created with a tag, so neither pointer needs a null check. A new fixture
    // without one would break this.
    Tag* a = reinterpret_cast<Tag*>(c->GetFixtureA()->GetUserData().pointer);
    Tag* b = reinterpret_cast<Tag*>(c->GetFixtureB()->GetUserData().pointer);
    // Box2D does not promise which fixture is A, so the rule is applied both ways: a ball meeting
    // a block adds one to each.
    Count(a, b);
    Count(b, a);
  }
  static void Count(Tag* self, const Tag* other) {
    if (self->kind == Kind::Block && other->kind == Kind::Ball) ++self->count;
    if (self->kind == Kind::Ball && (other->kind != Kind::Ball || other->ballKind == self->ballKind)) ++self->count;
  }
  // The 8 velocity and 3 position iterations have to equal those the physics layer uses, or the
  // trajectories part.
  void Step() { world->Step(kStep, 8, 3); }
  uint64_t Hash() const {
    uint64_t h = 1469598103934665603ull;
    for (b2Body* b : balls) h = Mix(Mix(h, b->GetPosition().x), b->GetPosition().y);
    return h;
  }
};

// ---- running and reporting ----------------------------------------------------------------

// The goal in force: the physics layer may cost this much more than raw Box2D on the same scene.
constexpr double kGoalRatio = 1.05;

// One entry per run, so the summary can take the median of a loaded machine's runs.
struct Result {
  // Google Benchmark may call a run several times while it looks for the iteration count; keying
  // by pair lets the last call replace the earlier ones instead of adding samples.
  std::map<int, double> usPerStep;  // by pair
  // Not kept per pair: each run overwrites it, which loses nothing as long as a scene replays
  // identically.
  uint64_t hash = 0;
};
std::map<std::string, std::map<std::string, Result>>& Results() {
  static std::map<std::string, std::map<std::string, Result>> r;
  return r;
}

// One iteration is a whole episode of the scene; only its steps are timed, on this thread's
// CPU clock.
template <class Variant>
void RunEpisodes(benchmark::State& state, int pair, const Layout& scene, const char* variant) {
  double stepNs = 0;
  int64_t steps = 0;
  uint64_t hash = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto v = std::make_unique<Variant>(scene);
    state.ResumeTiming();
    const double start = bench::ThreadCpuNs();
    for (int i = 0; i < scene.steps; ++i) v->Step();
    stepNs += bench::ThreadCpuNs() - start;
    steps += scene.steps;
    state.PauseTiming();
    hash = v->Hash();
    // Destroying the variant here, rather than at the end of the loop body, keeps its teardown in
    // the paused stretch and leaves no engine alive when the next is built.
    v.reset();
    state.ResumeTiming();
  }
  Result& r = Results()[scene.name][variant];
  // Nanoseconds to microseconds per step: 3 volley episodes make 1500 steps, so 30,000,000 ns
  // gives 20 us.
  const double perStep = stepNs / static_cast<double>(steps) / 1000.0;
  r.usPerStep[pair] = perStep;
  r.hash = hash;
  state.counters["us_per_step"] = perStep;
}

void RegisterAll(const bench::PairOptions& options) {
  // The layout is rebuilt on each call, but its fixed seed makes it the same one for both sides.
  // The names "raw" and "ours" passed to RunEpisodes are the keys PrintSummary looks up.
  bench::RegisterPairs(
      "Volley", "raw", "ours", [](benchmark::State& s, int pair) { RunEpisodes<Raw>(s, pair, Volley(), "raw"); },
      [](benchmark::State& s, int pair) { RunEpisodes<Ours>(s, pair, Volley(), "ours"); }, options);
  bench::RegisterPairs(
      "FruitBox", "raw", "ours", [](benchmark::State& s, int pair) { RunEpisodes<Raw>(s, pair, FruitBox(), "raw"); },
      [](benchmark::State& s, int pair) { RunEpisodes<Ours>(s, pair, FruitBox(), "ours"); }, options);
}

// One line per scene: "scene raw ours ratio same-trajectory", the us/step as median (min-max).
void PrintSummary() {
  std::printf("\n%-10s %24s %24s %8s  %s\n", "scene", "raw us/step", "ours us/step", "ratio", "same trajectory");
  for (auto& [scene, variants] : Results()) {
    auto raw = variants.find("raw"), ours = variants.find("ours");
    // A scene with only one side run, as with a benchmark filter, has no ratio and is left out.
    if (raw == variants.end() || ours == variants.end()) continue;
    const std::vector<double> rawRuns = bench::Figures(raw->second.usPerStep);
    const std::vector<double> ourRuns = bench::Figures(ours->second.usPerStep);
    std::printf("%-10s %24s %24s %8.3f  %s\n", scene.c_str(), bench::MedianAndSpread(rawRuns).c_str(),
                bench::MedianAndSpread(ourRuns).c_str(), bench::Median(ourRuns) / bench::Median(rawRuns),
                raw->second.hash == ours->second.hash ? "yes" : "NO");
  }
  // The count comes from the first scene's first variant and stands for them all. RunEpisodes
  // creates scene and variant entries together, so the inner begin() is valid whenever Results()
  // is not empty.
  std::printf("medians (min-max) of %zu runs each, raw and ours in turn, of thread CPU time per step; goal: ratio at most %.2f\n",
              Results().empty() ? size_t{0} : Results().begin()->second.begin()->second.usPerStep.size(), kGoalRatio);
}

}  // namespace

int main(int argc, char** argv) { return mg::bench::RunPairs(argc, argv, RegisterAll, PrintSummary); }
