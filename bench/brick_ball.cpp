// A late brick-ball volley of 300 balls in the real play scene, headless: the cost of a frame
// with the simulation and the game's logic (contacts, damage, catching, effects), and with the
// frame drawn to the offscreen target as well. Then the same field and balls, frozen at one
// moment of the volley, stepped through our physics layer and through raw Box2D, as the
// physics benchmark does, for the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/frontend.h"
#include "brick_ball/ball.h"
#include "brick_ball/block_base.h"
#include "brick_ball/block_group.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_layout.h"
#include "brick_ball/ctr_block.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/guide_line.h"
#include "brick_ball/player.h"
#include "brick_ball/pool_manager.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/physics/box_collider2d.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/render/render_system.h"
#include "bench/run_with_summary.h"

namespace {

using namespace mg;
using namespace mg::brickball;
// Measures the volley in two ways. RunVolley plays the real scene frame by frame, with or without
// drawing, on a Game built anew for each iteration. For the physics comparison, Freeze plays one
// Game further, copies its colliders and balls into a Snapshot of plain values, and Steps builds
// either Ours or Raw from that and times 200 steps. The two sides must get the same shapes,
// filters, masses and step length, or their ratio means nothing. Per carries the two results to
// the summary in main.
constexpr float kFrame = 1.0f / 60;
constexpr int kBalls = 300;

// The process id keeps parallel runs apart and the counter keeps the engines of one run apart, so
// no two share a data directory.
std::filesystem::path TempData() {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("mg_bench_brickball_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
}

// The play scene at turn 100 with eight rows of strong blocks, and every ball of a 300-ball
// volley launched.
struct Game {
  std::filesystem::path dir = TempData();
  std::unique_ptr<Engine> engine;

  Game() {
    EngineConfig config;
    config.dataDir = dir;
    engine = std::make_unique<Engine>(config);
    AppOptions options;
    options.headless = true;
    InstallGame(*engine, options);
    engine->LoadScene(Data::scene_play);
    // The scene gets 40 frames to start up before the singletons below are used and changed.
    Run(40);
    CtrGame* game = CtrGame::instance();
    game->turnCount = 100;
    // Health no volley can wear down, so the field stays the same all the way.
    CtrBlock* field = CtrBlock::instance();
    // Each pass moves the rows already there on by one place, then spawns a new row at place 0. A
    // row's id is also its index into transfomY, so the id has to be raised before the position is
    // looked up; a row with id 2 goes to transfomY[3].
    for (int i = 0; i < 7; ++i) {
      for (const Ref<BlockGroup>& row : field->blockGroups) {
        ++row->id;
        row->transform()->SetPosition(field->transfomY[static_cast<size_t>(row->id)]->position());
      }
      field->SpwanBlock(0, 1000000);
    }
    Run(30);
    // A volley leaves one ball every 0.035 s, and in an open field the first balls are back
    // before the last leave; here all 300 fly at once, fanned out over the aim range, each
    // launched and caught by the game's own code.
    Player* player = Player::instance();
    // With the counts set to 1, ShotBall launches a single ball through the normal path. The loop
    // below adds the other 299 by hand.
    player->ballMaxCount = player->ballCount = 1;
    player->ShotBall();
    Run(1);
    Vec3 launch = player->LaunchPoint();
    for (int i = 1; i < kBalls; ++i) {
      // The aim runs from just above -80 to just below 80 degrees: i = 1 gives about -79.5, i =
      // 150 gives 0 and i = 299 gives about 79.5. It is set before the ball is spawned and given
      // its data.
      player->shotRot->transform()->SetRotation(-80.0f + 160.0f * static_cast<float>(i) / kBalls);
      GameObject* obj = PoolManager::Spawn(player->selectBall, launch);
      auto* ball = obj->GetComponent<Ball>();
      // The ball has to be entered in activeBall by hand here, because this path doesn't go
      // through ShotBall; BallsInPlay counts that list.
      player->activeBall.push_back(ball);
      ball->SetData(1);
    }
    Run(3);
  }
  ~Game() {
    // The engine goes first, while its data directory still exists. The error code keeps a failed
    // removal from throwing out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->RunFrame(kFrame);
  }
  size_t BallsInPlay() const { return Player::instance()->activeBall.size(); }
};

// Shared body of the two volley benchmarks. It keeps its own clock beside the library's, so
// ms_per_frame covers just the frame and its draw, without the set-up or the cost of pausing.
void RunVolley(benchmark::State& state, bool draw) {
  double balls = 0, ms = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>();
    RenderSystem* render = draw ? &GetRenderSystem(*game->engine) : nullptr;
    // Without this first draw, the one-time uploads would fall into the first measured frame.
    if (render) render->DrawOffscreen();  // uploads the atlas pages and fills the glyph cache
    state.ResumeTiming();
    // The first second of the volley, when nearly every ball is out.
    for (int i = 0; i < 60; ++i) {
      auto start = std::chrono::steady_clock::now();
      game->engine->RunFrame(kFrame);
      if (render) render->DrawOffscreen();
      ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      // Read after the clock has stopped. The average shows how full the field really was, since
      // balls caught during the second leave the list.
      balls += static_cast<double>(game->BallsInPlay());
      ++frames;
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = frames ? ms / static_cast<double>(frames) : 0;
  state.counters["balls_in_play"] = frames ? balls / static_cast<double>(frames) : 0;
}

void BM_VolleyFrameLogic(benchmark::State& state) { RunVolley(state, false); }
void BM_VolleyFrameDrawn(benchmark::State& state) { RunVolley(state, true); }
// Three iterations of 60 frames give 180 measured frames; each iteration has to build a whole
// game, so the count is fixed.
BENCHMARK(BM_VolleyFrameLogic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VolleyFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the frozen volley, through our layer and through raw Box2D ---------------------------

struct Shape {
  Vec2 center, size;
  bool trigger, circle;
  int layer;
};
struct Moving {
  Vec2 at, velocity;
};
// Holds copies and no pointers into the scene, so it stays valid after the Game it was taken from
// is destroyed.
struct Snapshot {
  std::vector<Shape> statics;
  std::vector<Moving> balls;
};

Snapshot Freeze() {
  Game game;
  game.Run(30);
  Snapshot s;
  for (Scene* scene : game.engine->loadedScenes())
    for (GameObject* root : scene->rootObjects()) {
      for (Collider2D* c : root->GetComponentsInChildren<Collider2D>()) {
        // A collider with a rigidbody is not part of the fixed field. The balls are collected
        // separately below, with their velocity.
        if (c->attachedRigidbody()) continue;
        // Shapes are rebuilt from their bounds, so a circle's radius is later half the width, and
        // no rotation is carried over.
        Rect b = c->bounds();
        bool circle = dynamic_cast<CircleCollider2D*>(c) != nullptr;
        s.statics.push_back({b.Center(), {b.width, b.height}, c->isTrigger(), circle, c->gameObject()->layer});
      }
      // A ball with isReset set is left out, so the snapshot can hold fewer than 300 balls; the
      // reports use the real count.
      for (Ball* ball : root->GetComponentsInChildren<Ball>())
        if (!ball->isReset) s.balls.push_back({ball->rb->position(), ball->rb->velocity()});
    }
  return s;
}

// The game is played once, on the first call, and both variants then start from the very same
// snapshot.
const Snapshot& Frozen() {
  static Snapshot s = Freeze();
  return s;
}

// Gives the layer a component to deliver contacts to, with as little work in the handler as
// possible, to match the counter in Raw.
class Hits : public Component {
 public:
  int hits = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
  void OnTriggerEnter2D(Collider2D*) override { ++hits; }
};

struct Ours {
  std::filesystem::path dir = TempData();
  std::unique_ptr<Engine> engine;
  PhysicsWorld2D* world = nullptr;
  explicit Ours(const Snapshot& s) {
    EngineConfig config;
    config.dataDir = dir;
    engine = std::make_unique<Engine>(config);
    world = &PhysicsWorld2D::Install(*engine);
    world->SetGravity({0, 0});
    // These three exclusions are mirrored by the filter bits in Raw. A change here needs the same
    // change there, or one side handles more contacts.
    world->IgnoreLayerCollision(layout::kBallLayer, layout::kBallLayer);
    world->IgnoreLayerCollision(layout::kBallLayer, layout::kRayLeftLayer);
    world->IgnoreLayerCollision(layout::kBallLayer, layout::kRayRightLayer);
    const PhysicsMaterial2D bouncy{.friction = 0, .bounciness = 1, .bounceThreshold = 0};
    for (const Shape& sh : s.statics) {
      GameObject* g = GameObject::Create("static");
      g->layer = sh.layer;
      g->transform()->SetPosition({sh.center.x, sh.center.y, 0});
      if (sh.circle)
        g->AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = sh.size.x / 2, .isTrigger = sh.trigger});
      else
        g->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = sh.size, .isTrigger = sh.trigger, .material = bouncy});
      g->AddComponent<Hits>();
    }
    for (const Moving& m : s.balls) {
      GameObject* g = GameObject::Create("ball");
      g->layer = layout::kBallLayer;
      g->transform()->SetPosition({m.at.x, m.at.y, 0});
      // Settings that affect the cost or the path of a ball have their twin in Raw: mass, no
      // rotation, bullet and no sleeping.
      auto* rb = g->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1.0f / Ball::kLaunchSpeed, .gravityScale = 0,
                                                               .angularDrag = 0, .freezeRotation = true, .bullet = true,
                                                               .sleepMode = RigidbodySleepMode2D::NeverSleep});
      g->AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = layout::kBallRadius, .material = bouncy});
      g->AddComponent<Hits>();
      rb->SetVelocity(m.velocity);
    }
    // One step is taken before timing, so the first pass over the newly made bodies is not
    // measured. Raw does the same.
    world->FixedStep(0.02f);
  }
  ~Ours() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Step() { world->FixedStep(0.02f); }
};

// Registers its own address as the contact listener, so it must stay where it was built; Steps
// holds it by unique_ptr.
struct Raw final : b2ContactListener {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, 0));
  int hits = 0;
  explicit Raw(const Snapshot& s) {
    world->SetContactListener(this);
    for (const Shape& sh : s.statics) {
      b2BodyDef bd;
      bd.position.Set(sh.center.x, sh.center.y);
      b2Body* body = world->CreateBody(&bd);
      // Both shapes can live on the stack because CreateFixture makes its own copy of the shape it
      // is given.
      b2PolygonShape box;
      b2CircleShape circle;
      b2FixtureDef fd;
      if (sh.circle) {
        circle.m_radius = sh.size.x / 2;
        fd.shape = &circle;
      } else {
        box.SetAsBox(sh.size.x / 2, sh.size.y / 2);
        fd.shape = &box;
      }
      fd.isSensor = sh.trigger;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = 0;
      // Balls have category 2 and mask 1. Ordinary statics with category 1 pass that mask, while
      // the ray layers (4) and other balls (2) give zero against it and are skipped.
      fd.filter.categoryBits = sh.layer == layout::kRayLeftLayer || sh.layer == layout::kRayRightLayer ? 4 : 1;
      body->CreateFixture(&fd);
    }
    for (const Moving& m : s.balls) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.bullet = true;
      bd.fixedRotation = true;
      bd.allowSleep = false;
      bd.position.Set(m.at.x, m.at.y);
      b2Body* body = world->CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = layout::kBallRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = 0;
      fd.filter.categoryBits = 2;
      fd.filter.maskBits = 1;
      body->CreateFixture(&fd);
      b2MassData mass{1.0f / Ball::kLaunchSpeed, {0, 0}, 0};
      // The fixture keeps the default density of 0 and so adds no mass; the mass comes from this
      // call, which has to follow CreateFixture so that nothing recomputes it later.
      body->SetMassData(&mass);
      body->SetLinearVelocity({m.velocity.x, m.velocity.y});
    }
    world->Step(0.02f, 8, 3);
  }
  // Box2D calls this for sensors as well as for solid contacts, so one counter covers what Hits
  // takes in two methods.
  void BeginContact(b2Contact*) override { ++hits; }
  void Step() { world->Step(0.02f, 8, 3); }
};

// Returns a reference, so the same call stores and reads a result. The name is compared by
// content; anything but "ours" selects the raw slot, and 0 means that the variant has not run.
double& Per(const char* variant) {
  static double ours = 0, raw = 0;
  return std::string(variant) == "ours" ? ours : raw;
}

template <class Variant>
void Steps(benchmark::State& state, const char* variant) {
  // Fetched before the loop, so the game played to make the snapshot is never inside a timed part.
  const Snapshot& s = Frozen();
  double ns = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto v = std::make_unique<Variant>(s);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    // 200 steps of 0.02 s are four seconds of simulated play.
    for (int i = 0; i < 200; ++i) v->Step();
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    steps += 200;
    state.PauseTiming();
    v.reset();
    state.ResumeTiming();
  }
  // The library may call the function several times while it looks for an iteration count; the
  // last call's figure is the one that stays.
  Per(variant) = ns / static_cast<double>(steps);
  state.counters["us_per_step"] = Per(variant) / 1000;
  state.counters["balls"] = static_cast<double>(s.balls.size());
}

void BM_FrozenVolleyRaw(benchmark::State& state) { Steps<Raw>(state, "raw"); }
void BM_FrozenVolleyOurs(benchmark::State& state) { Steps<Ours>(state, "ours"); }
BENCHMARK(BM_FrozenVolleyRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrozenVolleyOurs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return mg::bench::RunWithSummary(argc, argv, [] {
    // Both figures are needed for a ratio. When a filter on the command line leaves one variant
    // out, this line is skipped, which also avoids a division by zero.
    if (Per("raw") > 0 && Per("ours") > 0)
      std::printf("\nfrozen volley (%zu balls): raw %.2f us/step, ours %.2f us/step, ratio %.3f (goal: at most 1.3)\n",
                  Frozen().balls.size(), Per("raw") / 1000, Per("ours") / 1000, Per("ours") / Per("raw"));
    std::printf("goal: a volley frame of simulation and logic under 2 ms on one core\n");
  });
}
