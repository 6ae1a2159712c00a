// What the procedural art and sound cost: every sprite and clip is made at start-up or on first
// use, so these numbers are the price of a cold start.
#include <benchmark/benchmark.h>

#include "runtime/art/game_sprites.h"
#include "runtime/art/icons.h"
#include "runtime/art/ui_kit.h"
#include "runtime/synth/music.h"
#include "runtime/synth/sfx.h"

namespace {

// DoNotOptimize keeps the compiler from dropping a result nobody reads. state.range(0) is the
// number given to Arg below, cast back to the icon.
void BM_Icon128(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mg::MakeIcon(static_cast<mg::Icon>(state.range(0)), 128));
}
// Each Arg is timed and reported as a benchmark of its own, so a slow icon is not hidden in an
// average.
BENCHMARK(BM_Icon128)->Arg(static_cast<int>(mg::Icon::Coin))->Arg(static_cast<int>(mg::Icon::Gear))
    ->Arg(static_cast<int>(mg::Icon::Trophy))->Unit(benchmark::kMicrosecond);

// One iteration makes the whole set, so the reported time is for all icons together; divide by
// kIconCount for the mean. The loop relies on the icon values running from 0 without gaps.
void BM_AllIcons96(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < mg::kIconCount; ++i) benchmark::DoNotOptimize(mg::MakeIcon(static_cast<mg::Icon>(i), 96));
  }
}
BENCHMARK(BM_AllIcons96)->Unit(benchmark::kMillisecond);

void BM_Button400x140(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mg::MakeButton(400, 140));
}
BENCHMARK(BM_Button400x140)->Unit(benchmark::kMicrosecond);

void BM_PopupFrame900x1100(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mg::MakePopupFrame(900, 1100, 150));
}
BENCHMARK(BM_PopupFrame900x1100)->Unit(benchmark::kMillisecond);

void BM_Gradient1080x1920(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mg::MakeGradient(1080, 1920));
}
BENCHMARK(BM_Gradient1080x1920)->Unit(benchmark::kMillisecond);

// Here too the time covers one full set, with every kind made at the same size.
void BM_AllFruits256(benchmark::State& state) {
  for (auto _ : state) {
    for (int k = 0; k < mg::kFruitKinds; ++k) benchmark::DoNotOptimize(mg::MakeFruit(k, 256));
  }
}
BENCHMARK(BM_AllFruits256)->Unit(benchmark::kMillisecond);

void BM_Sfx(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mg::MakeSfx(static_cast<mg::Sfx>(state.range(0))));
}
BENCHMARK(BM_Sfx)->Arg(static_cast<int>(mg::Sfx::ButtonClick))->Arg(static_cast<int>(mg::Sfx::WinFanfare))
    ->Arg(static_cast<int>(mg::Sfx::Bomb))->Unit(benchmark::kMicrosecond);

// Complements the single-sound timings above with the cost of making every effect once.
void BM_AllSfx(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < mg::kSfxCount; ++i) benchmark::DoNotOptimize(mg::MakeSfx(static_cast<mg::Sfx>(i)));
  }
}
BENCHMARK(BM_AllSfx)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mg::MakeMusicLoop(static_cast<int>(state.range(0))));
}
// DenseRange includes both ends, hence the - 1: with 3 loops it would run 0, 1 and 2, each timed
// separately.
BENCHMARK(BM_MusicLoop)->DenseRange(0, mg::kMusicLoopCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
