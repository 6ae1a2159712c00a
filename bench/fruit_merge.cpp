// What the physics and the game logic of a fruit-merge frame cost while a pile of 150 fruits
// settles: the real scene and game (the physics step through our components with its contact
// calls to the fruits and their merges, then the game's per-frame input, line and game-over
// work) against raw Box2D running the same pile with the same rules written straight against
// its API. The whole frame (the engine's walks over every component, end-of-frame clean-up) is
// shown beside it. Merges make the two piles part ways after a while, so the summary gives each
// side's merge count next to the ratio; the fruits, walls, materials and rules are the same.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fruit_merge/fruit_merge_scene.h"
#include "fruit_merge/fruit_templates.h"
#include "fruit_merge/game_manager.h"
#include "runtime/component.h"
#include "runtime/game_object.h"
#include "fruit_merge/install_fruit_merge.h"
#include "runtime/engine.h"
#include "runtime/input/input_install.h"
#include "runtime/log.h"
#include "runtime/physics/physics_world.h"
#include "runtime/prefs.h"
#include "runtime/tween/tween_system.h"
#include "bench/paired_runs.h"

namespace {

using namespace mg;
using namespace mg::PEVRA_BigWatermelon;

constexpr float kStep = 0.02f;
constexpr int kFruits = 150;
constexpr int kSteps = 500;
// A tall phone: the box is the same on every screen, and this one shows the pile above it too.
constexpr Vec2i kScreen{540, 1400};

struct Drop {
  Vec2 at;
  int kind;
};

// Seven columns across the box, rows one unit apart from just above the floor; the three
// kinds the game spawns, drawn from a fixed seed.
std::vector<Drop> Pile() {
  FruitMergeLayout l = FruitMergeLayout::For(kScreen);
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_real_distribution<float> jitter(-0.04f, 0.04f);
  std::vector<Drop> drops;
  for (int i = 0; i < kFruits; ++i)
    drops.push_back({{-3.0f + 1.0f * static_cast<float>(i % 7) + jitter(rng), l.groundY + 0.6f + 1.0f * static_cast<float>(i / 7)},
                     kind(rng)});
  return drops;
}

// ---- the game ------------------------------------------------------------------------------

// This thread's CPU time spent between two marks, summed: a system before and one after
// physics in the fixed step, and a component before and one after the game's driver in the
// update walk. Each stretch is charged one clock reading less, what its marks themselves took.
struct Stopwatch {
  double clockCost = 0;
  double started = 0;
  double ns = 0;
  void Start() { started = bench::ThreadCpuNs(); }
  void Stop() { ns += bench::ThreadCpuNs() - started - clockCost; }
};
struct StepMark final : EngineSystem {
  StepMark(Stopwatch* w, bool start) : watch(w), isStart(start) {}
  void FixedStep(float) override { isStart ? watch->Start() : watch->Stop(); }
  Stopwatch* watch;
  bool isStart;
};
struct UpdateMark final : Component {
  UpdateMark(Stopwatch* w, bool start) : watch(w), isStart(start) {}
  void Update() override { isStart ? watch->Start() : watch->Stop(); }
  Stopwatch* watch;
  bool isStart;
};

struct Ours {
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  Stopwatch watch;

  explicit Ours(double clockCost) {
    watch.clockCost = clockCost;
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("mg_bench_fruit_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    EngineConfig config;
    config.dataDir = dir;
    config.screenSize = kScreen;
    engine = std::make_unique<Engine>(config);
    engine->AddSystem(std::make_unique<StepMark>(&watch, true));
    PhysicsWorld2D::Install(*engine);
    engine->AddSystem(std::make_unique<StepMark>(&watch, false));
    InstallInput(*engine);
    InstallTweens(*engine);  // a merged fruit swells to its size
    InstallFruitMerge(*engine);
    // The game's scene, with the update marks around it: its driver is the scene's last
    // object, and the pile's fruits take no update calls.
    engine->RegisterScene("FruitMergeBench", [this] {
      GameObject::Create("UpdateStart")->AddComponent<UpdateMark>(&watch, true);
      BuildFruitMergeScene();
      GameObject::Create("UpdateStop")->AddComponent<UpdateMark>(&watch, false);
    });
    // A best score out of reach (the highest a score may be): a frame that beats it also
    // writes the preferences to disk, which is file work, not a frame's physics and game logic.
    engine->prefs().SetInt(ScoreManager::kMaxScoreKey, kCountRange.max);
    engine->LoadScene("FruitMergeBench");
    engine->RunFrame(kStep);
    FruitManager* fm = GameManager::Instance().fruitManager();
    for (const Drop& d : Pile()) fm->SpawnFruit(static_cast<FruitSeriesType>(d.kind), {d.at.x, d.at.y, 0}, fm->spawnPoint(), true);
    // Every merge logs one line.
    listener = AddLogListener([this](const LogEntry& e) { mergeCount += e.text.rfind("合成 ", 0) == 0; });
  }
  ~Ours() {
    RemoveLogListener(listener);
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // One frame of exactly one fixed step.
  void Step() { engine->RunFrame(kStep); }
  double measuredNs(double) const { return watch.ns; }
  int merges() const { return mergeCount; }
  bool over() const { return GameManager::Instance().GameOver(); }
  int mergeCount = 0;
  int listener = 0;
};

// ---- raw Box2D -----------------------------------------------------------------------------

struct Raw final : b2ContactListener {
  struct Fruit {
    int kind;
    bool merged = false;
  };
  struct Pending {
    b2Body* a;
    b2Body* b;
    b2Vec2 point;
  };
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> fruits;
  std::vector<std::unique_ptr<Fruit>> tags;
  std::vector<Pending> pending;
  FruitMergeLayout layout = FruitMergeLayout::For(kScreen);
  int mergeCount = 0;
  int score = 0;
  float warningTimer = 0, overTimer = 0;
  bool isOver = false;

  explicit Raw(double) : world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    world->SetContactListener(this);
    const float t = 2, h = 4 * layout.cameraSize + 10, half = FruitMergeLayout::kHalfWidth;
    Box({-half - t / 2, 0}, {t, h});
    Box({half + t / 2, 0}, {t, h});
    Box({0, layout.groundY - 2}, {2 * half + 2 * t, 4});
    for (const Drop& d : Pile()) Spawn(d.kind, {d.at.x, d.at.y});
  }
  void Box(b2Vec2 centre, b2Vec2 size) {
    b2BodyDef bd;
    bd.position = centre;
    b2Body* body = world->CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = PhysicsMaterial2D{}.friction;
    body->CreateFixture(&fd);
  }
  b2Body* Spawn(int kind, b2Vec2 at) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = at;
    bd.gravityScale = kFruitGravityScale;
    bd.linearDamping = 0.1f;
    bd.angularDamping = 0.6f;
    b2Body* body = world->CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = FruitRadius(static_cast<FruitSeriesType>(kind)) * GameConfig::FRUIT_SCALE;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = kFruitMaterial.friction;
    fd.restitution = kFruitMaterial.bounciness;
    fd.restitutionThreshold = kFruitMaterial.bounceThreshold;
    tags.push_back(std::make_unique<Fruit>(Fruit{kind}));
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(tags.back().get());
    body->CreateFixture(&fd);
    fruits.push_back(body);
    return body;
  }
  static Fruit* Tag(b2Body* b) { return reinterpret_cast<Fruit*>(b->GetUserData().pointer); }
  void BeginContact(b2Contact* c) override {
    b2Body* a = c->GetFixtureA()->GetBody();
    b2Body* b = c->GetFixtureB()->GetBody();
    Fruit* fa = Tag(a);
    Fruit* fb = Tag(b);
    if (!fa || !fb || fa->kind != fb->kind || fa->kind == static_cast<int>(FruitSeriesType::BigWatermelon)) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    pending.push_back({a, b, wm.points[0]});
  }
  void Step() {
    if (isOver) return;
    world->Step(kStep, 8, 3);
    for (const Pending& p : pending) {
      Fruit* fa = Tag(p.a);
      Fruit* fb = Tag(p.b);
      if (fa->merged || fb->merged) continue;
      fa->merged = fb->merged = true;
      b2Body* merged = Spawn(fa->kind + 1, p.point);
      merged->SetAngularVelocity(p.a->GetAngularVelocity());
      score += fa->kind * GameConfig::COMPOUND_FRUIT_BASE_SCORE;
      ++mergeCount;
    }
    pending.clear();
    for (size_t i = 0; i < fruits.size();) {
      if (Tag(fruits[i])->merged) {
        world->DestroyBody(fruits[i]);
        fruits[i] = fruits.back();
        fruits.pop_back();
      } else {
        ++i;
      }
    }
    Judge();
  }
  // The same warning and game-over rules as the game, once per frame.
  void Judge() {
    bool warned = false, touching = false;
    for (b2Body* b : fruits) {
      float gap = layout.warningY - (b->GetPosition().y + FruitRadius(static_cast<FruitSeriesType>(Tag(b)->kind)));
      warned = warned || gap < GameConfig::GAME_OVER_WARNING_LINE_DISTANCE;
      touching = touching || gap <= 0;
    }
    if (!warned) {
      warningTimer = overTimer = 0;
      return;
    }
    warningTimer += kStep;
    overTimer = touching ? overTimer + kStep : 0;
    isOver = overTimer >= GameConfig::JUDGE_GAME_OVER_TIME_LENGHT;
  }
  // All of a raw frame is physics and game rules.
  double measuredNs(double episode) const { return episode; }
  int merges() const { return mergeCount; }
  bool over() const { return isOver; }
};

// ---- running and reporting -----------------------------------------------------------------

// The goal in force: the game's physics and logic may cost this much more than raw Box2D's.
constexpr double kGoalRatio = 1.1;

// One entry per run.
struct Result {
  std::map<int, double> usPerFrame;  // physics and game logic, by pair
  std::map<int, double> usWholeFrame;
  int merges = 0;
  bool over = false;
};
std::map<std::string, Result>& Results() {
  static std::map<std::string, Result> r;
  return r;
}

double ClockCost() {
  static const double cost = bench::ThreadCpuClockCostNs();
  return cost;
}

template <class Variant>
void RunEpisodes(benchmark::State& state, int pair, const char* name) {
  double ns = 0, whole = 0;
  int64_t frames = 0;
  Result& result = Results()[name];
  for (auto _ : state) {
    state.PauseTiming();
    auto v = std::make_unique<Variant>(ClockCost());
    state.ResumeTiming();
    const double start = bench::ThreadCpuNs();
    for (int i = 0; i < kSteps; ++i) v->Step();
    const double episode = bench::ThreadCpuNs() - start;
    whole += episode;
    ns += v->measuredNs(episode);
    frames += kSteps;
    state.PauseTiming();
    result.merges = v->merges();
    result.over = v->over();
    v.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(frames) * 1000.0;
  result.usPerFrame[pair] = ns / n;
  result.usWholeFrame[pair] = whole / n;
  state.counters["us_per_frame"] = ns / n;
}

void RegisterAll(const bench::PairOptions& options) {
  bench::RegisterPairs(
      "FruitPile", "raw", "game", [](benchmark::State& s, int pair) { RunEpisodes<Raw>(s, pair, "raw"); },
      [](benchmark::State& s, int pair) { RunEpisodes<Ours>(s, pair, "game"); }, options);
}

void PrintSummary() {
  auto raw = Results().find("raw"), game = Results().find("game");
  if (raw == Results().end() || game == Results().end()) return;
  const Result& r = raw->second;
  const Result& g = game->second;
  const std::vector<double> rawRuns = bench::Figures(r.usPerFrame), gameRuns = bench::Figures(g.usPerFrame);
  std::printf("\n%-11s %22s %22s %7s %22s %15s %10s\n", "pile", "raw us/frame", "game us/frame", "ratio",
              "whole frame us", "merges raw/game", "game over");
  std::printf("%-11s %22s %22s %7.3f %22s %8d/%-6d %10s\n", "150 fruits", bench::MedianAndSpread(rawRuns).c_str(),
              bench::MedianAndSpread(gameRuns).c_str(), bench::Median(gameRuns) / bench::Median(rawRuns),
              bench::MedianAndSpread(bench::Figures(g.usWholeFrame)).c_str(), r.merges, g.merges, r.over || g.over ? "YES" : "no");
  std::printf("medians (min-max) of %zu runs each, raw and game in turn, of thread CPU time per frame;\n"
              "goal: ratio at most %.2f (physics and game logic)\n",
              gameRuns.size(), kGoalRatio);
}

}  // namespace

int main(int argc, char** argv) { return mg::bench::RunPairs(argc, argv, RegisterAll, PrintSummary); }
