// The offscreen software frame: 2,000 sprites and 200 texts (half of them changing every frame),
// and the time from start-up to the first rendered frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/frontend.h"
#include "runtime/art/ui_kit.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace {

mg::EngineConfig Config() {
  mg::EngineConfig c;
  c.dataDir.clear();
  return c;
}

void MakeCamera() {
  mg::GameObject* cam = mg::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<mg::Camera>()->orthographicSize = 5;
}

// Arguments: sprites, texts, sprite size in screen pixels. The software renderer's cost is
// mostly its blending per pixel, so the sprite size matters as much as the count.
void BM_OffscreenFrame(benchmark::State& state) {
  const int spriteCount = static_cast<int>(state.range(0)), textCount = static_cast<int>(state.range(1));
  const int spritePx = static_cast<int>(state.range(2));
  mg::Engine engine(Config());
  MakeCamera();
  mg::Sprite sprites[6];
  const mg::Color colors[6] = {mg::Color::Rgb(0xE05050), mg::Color::Rgb(0x50A0E0), mg::Color::Rgb(0x60C060),
                               mg::Color::Rgb(0xE0C040), mg::Color::Rgb(0xA060D0), mg::Color::Rgb(0xF09040)};
  for (int i = 0; i < 6; ++i)
    sprites[i] = mg::SpriteLibrary::Instance().Add("bench/ball" + std::to_string(i) + "_" + std::to_string(spritePx), mg::MakeCircle(spritePx, colors[i]), {.pixelsPerUnit = 96});
  mg::Rng rng(42);
  for (int i = 0; i < spriteCount; ++i) {
    auto* r = mg::GameObject::Create("s")->AddComponent<mg::SpriteRenderer>();
    r->sprite = sprites[i % 6];
    r->sortingOrder = i % 3;
    r->transform()->SetPosition({rng.Range(-2.6f, 2.6f), rng.Range(-4.8f, 4.8f), 0});
  }
  mg::Canvas* canvas = mg::CreateCanvas({});
  std::vector<mg::Text*> changing;
  for (int i = 0; i < textCount; ++i) {
    mg::GameObject* go = mg::GameObject::CreateWith<mg::RectTransform>("t", canvas->transform());
    auto* rt = static_cast<mg::RectTransform*>(go->transform());
    rt->SetSizeDelta({300, 60});
    rt->SetAnchoredPosition({static_cast<float>((i % 3) * 340 - 340), static_cast<float>((i / 3) * 28 - 920)});
    auto* t = go->AddComponent<mg::Text>();
    t->fontSize = 36;
    t->text = i % 2 ? "Score 得分 " + std::to_string(i) : "Level " + std::to_string(i);
    if (i % 2) changing.push_back(t);
  }
  // Timed: drawing only (no pixel read-back), which is what a window frame costs before presenting.
  mg::RenderSystem& render = mg::GetRenderSystem(engine);
  engine.RunFrame(1.0f / 60);
  mg::Image frame;
  render.RenderOffscreen(frame);  // first frame uploads the atlas pages and fills the glyph cache
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (size_t i = 0; i < changing.size(); ++i) changing[i]->text = "Score 得分 " + std::to_string(n * 7 + i);
    render.DrawOffscreen();
  }
  state.counters["batches"] = render.lastStats().batches;
  state.counters["quads"] = render.lastStats().quads;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    mg::Engine engine(Config());
    MakeCamera();
    mg::GetRenderSystem(engine);
    engine.RunFrame(1.0f / 60);
    mg::Image frame;
    mg::GetRenderSystem(engine).RenderOffscreen(frame);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    static bool printed = false;
    if (!printed) std::printf("start-up to the first rendered frame of an empty scene: %.2f ms\n", ms);
    printed = true;
  }
}

// The camera shows 96 pixels per unit; sprites are drawn at their own pixel size.
// The program's own start: every scene and system installed, the lobby built, one frame run and
// drawn. The first iteration pays for the font, the sprite factory and the atlas; it is printed.
void BM_StartupToFirstLobbyFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    mg::AppOptions options;
    options.headless = true;
    mg::Engine engine(Config());
    mg::InstallGame(engine, options);
    mg::LoadStartScene(engine, options);
    engine.RunFrame(1.0f / 60);
    mg::GetRenderSystem(engine).DrawOffscreen();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    static bool printed = false;
    if (!printed) std::printf("start-up to the first rendered frame of the lobby: %.2f ms\n", ms);
    printed = true;
  }
}

BENCHMARK(BM_OffscreenFrame)
    ->Args({2000, 200, 24})
    ->Args({2000, 200, 48})
    ->Args({2000, 0, 24})
    ->Args({0, 200, 24})
    ->Args({0, 0, 24})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupToFirstLobbyFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
