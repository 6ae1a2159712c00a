// Cost of one TweenManager::Update with many tweens running: plain value tweens, and the same
// number spread over looping sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/object.h"
#include "runtime/tween/tween_manager.h"

namespace {

struct Dummy : mg::Object {
  float value = 0;
  mg::Vec3 pos{};
};

// The tweens loop without end, so none completes during the run and each iteration updates the
// full count.
void BM_UpdateValueTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  mg::TweenManager tweens;
  // Sized once up front: the tween callbacks hold raw pointers into this vector, so growing it
  // later would leave them dangling.
  std::vector<Dummy> targets(static_cast<size_t>(count));
  for (Dummy& d : targets) {
    Dummy* p = &d;
    tweens.To<mg::Vec3>(p, [p] { return p->pos; }, [p](mg::Vec3 v) { p->pos = v; }, {1, 2, 0}, 0.5f)
        .SetEase(mg::Ease::OutBack)
        .SetLoops(-1, mg::LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateValueTweens)->Arg(1000);

void BM_UpdateSequencedTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  constexpr int kPerSequence = 4;
  mg::TweenManager tweens;
  std::vector<Dummy> targets(static_cast<size_t>(count));
  // A count of 1000 makes 250 sequences; the inner bound on i + k lets the last group be shorter
  // when count is not a multiple of four.
  for (int i = 0; i < count; i += kPerSequence) {
    mg::Sequence s = tweens.CreateSequence();
    for (int k = 0; k < kPerSequence && i + k < count; ++k) {
      Dummy* p = &targets[static_cast<size_t>(i + k)];
      auto t = tweens.To<float>(p, [p] { return p->value; }, [p](float v) { p->value = v; }, 1, 0.25f);
      // Tweens 0 and 2 are appended and 1 and 3 joined to them, giving two consecutive 0.25 s
      // pairs, so a loop lasts 0.5 s like the value tweens.
      if (k % 2 == 0) s.Append(t);
      else s.Join(t);
    }
    s.SetLoops(-1, mg::LoopType::Restart);
  }
  for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateSequencedTweens)->Arg(1000);

}  // namespace
