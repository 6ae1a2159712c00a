// Cost of the runtime's own bookkeeping per frame: idle components and waiting routines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/routine.h"

namespace {

struct Idle : mg::Component {
  void Update() override {}
};

struct Waiter : mg::Component {
  void Start() override { StartCoroutine(Loop()); }
  mg::Routine Loop() {
    for (;;) co_await mg::WaitForSeconds{1000};
  }
};

mg::EngineConfig Config() {
  mg::EngineConfig c;
  c.dataDir.clear();  // preferences in memory only
  return c;
}

template <class T>
void FrameWith(benchmark::State& state) {
  mg::Engine engine(Config());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) mg::GameObject::Create("o")->AddComponent<T>();
  engine.RunFrame(1.0f / 60);
  for (auto _ : state) engine.RunFrame(1.0f / 60);  // the reported time is per frame
}

void BM_FrameIdleComponents(benchmark::State& state) { FrameWith<Idle>(state); }
void BM_FrameWaitingRoutines(benchmark::State& state) { FrameWith<Waiter>(state); }

BENCHMARK(BM_FrameIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
