// The box-pushing board on the largest shipped level (most units): reading the level file,
// building the whole board (stage template, walls, floor, targets, boxes, role, framing) and
// the per-frame depth sort.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "box_pushing/data_config.h"
#include "box_pushing/define.h"
#include "box_pushing/install_box_pushing.h"
#include "box_pushing/level_model.h"
#include "box_pushing/push_box_game.h"
#include "box_pushing/push_box_main.h"
#include "box_pushing/push_box_templates.h"
#include "runtime/audio/audio_install.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui_controls/ui_controls_install.h"

namespace {

using namespace mg;
using namespace mg::pushbox;

size_t UnitCount(const LevelModel& lv) { return lv.blocks.size() + lv.roles.size() + lv.boxes.size() + lv.targets.size(); }

// One headless engine with the game installed and the stage host started, for the whole run.
struct World {
  World() {
    SetLogToStdout(false);
    char pattern[] = "/tmp/bench_box_pushing_XXXXXX";
    const char* made = mkdtemp(pattern);
    dataDir = made ? made : "/tmp/bench_box_pushing";
    EngineConfig config;
    config.dataDir = dataDir;
    engine = std::make_unique<Engine>(config);
    InstallTweens(*engine);
    InstallUiControls(*engine);
    InstallAudio(*engine);
    InstallBoxPushing(*engine);
    for (int id = 1; id <= Define::LEVEL_AMOUNT; ++id) {
      LevelModel lv(id);
      if (lv.ok() && UnitCount(lv) > units) {
        units = UnitCount(lv);
        largest = id;
      }
    }
    host = BuildPushBoxMain(nullptr);
    host->loading.Reset();
    engine->RunFrame(0.02f);
  }
  ~World() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  std::string Label() const { return "level " + std::to_string(largest) + ", " + std::to_string(units) + " units"; }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;
  PushBoxMain* host = nullptr;
  int largest = 1;
  size_t units = 0;
};

World& TheWorld() {
  static World world;
  return world;
}

PushBoxGame* CurrentGame(World& w) {
  for (Transform* child : w.host->stageLayer->children())
    if (auto* g = child->gameObject()->GetComponent<PushBoxGame>(); g && !child->gameObject()->IsDestroyRequested())
      return g;
  return nullptr;
}

void BM_LevelLoad(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    LevelModel lv(w.largest);
    benchmark::DoNotOptimize(lv.blocks.data());
  }
  state.SetLabel(w.Label());
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

// One iteration: a fresh stage is made, its board starts (level load and every unit) and the
// previous stage is destroyed at the end of the frame.
void BM_BoardBuild(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    DataConfig::ins().selectedLevel = w.largest;
    w.host->ShowStage(paths::kStage, false);
    w.engine->RunFrame(0.02f);
  }
  PushBoxGame* game = CurrentGame(w);
  if (!game || !game->level() || game->level()->id != w.largest) state.SkipWithError("board not built");
  state.SetLabel(w.Label());
}
BENCHMARK(BM_BoardBuild)->Unit(benchmark::kMicrosecond);

void BM_DepthSort(benchmark::State& state) {
  World& w = TheWorld();
  DataConfig::ins().selectedLevel = w.largest;
  w.host->ShowStage(paths::kStage, false);
  w.engine->RunFrame(0.02f);
  PushBoxGame* game = CurrentGame(w);
  if (!game) {
    state.SkipWithError("board not built");
    return;
  }
  for (auto _ : state) game->DepthSort();
  state.SetLabel(w.Label());
}
BENCHMARK(BM_DepthSort)->Unit(benchmark::kMicrosecond);

}  // namespace
