// The browser front end: the page (app/web/index.html) has mounted the saves' folder from
// IndexedDB and asked for the write lock before main runs; here the browser's animation frame
// drives the same frame loop as the window, or a script runs as it does headless.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "host_bridge/adsdk.h"
#include "host_bridge/page_host.h"
#include "runtime/durable_file.h"
#include "runtime/engine.h"
#include "runtime/input/input_system.h"
#include "runtime/log.h"
#include "runtime/render/font_library.h"
#include "runtime/render/render_system.h"
#include "runtime/ui_controls/layout_check.h"

namespace mg {
namespace {

constexpr const char* kFullFont = "/fonts/full/wqy-microhei.ttc";
constexpr const char* kOtherPageSavesText = "游戏已在另一个页面打开，本页的进度不会保存";
constexpr const char* kStoreUnreadableText = "无法读取浏览器中的存档，本页的进度不会保存";

// Each stored file reached its place: copy the folder to IndexedDB. Writes that come while a
// copy runs are taken by one more copy after it.
EM_JS(void, web_store_changed, (), { minigamesPage.storeChanged(); });
EM_JS(void, web_fetch_full_font, (const char* path), { minigamesPage.fetchFullFont(UTF8ToString(path)); });
EM_JS(void, web_first_frame, (), { minigamesPage.firstFrame(); });
EM_JS(void, web_script_finished, (int status), { minigamesPage.scriptFinished(status); });
EM_JS(void, web_play_failed, (int status), { minigamesPage.playFailed(status); });
EM_JS(void, web_keep_screen_on, (int on), { minigamesPage.keepScreenOn(!!on); });
EM_JS(int, web_saving_refused, (), { return minigamesPage.savingRefused ? 1 : 0; });

struct WebRun {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Engine> engine;
  double last = 0;
  bool firstFrame = true;
  // Time spent in the game's frames, for the figures tool (minigames_frame_cost).
  double frameMs = 0;
  int frames = 0;
  int sleepTimeout = 0;
};

WebRun* run = nullptr;

Vec2i OutputSize(SDL_Renderer* renderer, Vec2i fallback) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return fallback;
  return {w, h};
}

void Frame(void*) {
  Engine& engine = *run->engine;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      engine.SetWindowSize(OutputSize(run->renderer, engine.windowSize()));
    if (auto* input = engine.GetSystem<InputSystem>()) input->HandleSdlEvent(e);
  }
  const double now = emscripten_get_now() / 1000.0;
  // A hidden tab gets no frames; coming back must not turn the pause into one giant step.
  const double dt = std::clamp(now - run->last, 0.0, 0.1);
  run->last = now;
  engine.RunFrame(static_cast<float>(dt));
  run->frameMs += emscripten_get_now() - now * 1000.0;
  ++run->frames;
  if (run->firstFrame) {
    run->firstFrame = false;
    web_first_frame();
  }
  if (engine.screenSleepTimeout() != run->sleepTimeout) {
    run->sleepTimeout = engine.screenSleepTimeout();
    web_keep_screen_on(run->sleepTimeout == Engine::kNeverSleep);
  }
}

// The page's host answers between frames; the game hears them as a frame begins.
class PageHostAnswers final : public EngineSystem {
 public:
  void BeginFrame() override { DeliverPageHostAnswers(); }
};

void ConnectPage(Engine& engine) {
  engine.saveHealth().SetStoredObserver([] { web_store_changed(); });
  engine.AddSystem(std::make_unique<PageHostAnswers>());
}

int RunScriptInPage(const AppOptions& options) {
  // The desktop's headless run: virtual clock, offscreen pictures, the same exit statuses.
  auto engine = std::make_unique<Engine>(MakeEngineConfig(options, true));
  InstallGame(*engine, options);
  ConnectPage(*engine);
  int status = LoadStartScene(*engine, options) ? RunScriptFile(*engine, options) : 2;
  status = FinishRun(*engine, status);
  engine.reset();
  web_script_finished(status);
  return status;
}

int StartPlaying(const AppOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("web: cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  run = new WebRun();
  // The page sizes the canvas; SDL follows its size and the device's pixel ratio.
  run->window = SDL_CreateWindow("Mini Games", 0, 0, options.size.x, options.size.y,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (run->window) run->renderer = SDL_CreateRenderer(run->window, -1, SDL_RENDERER_ACCELERATED);
  if (run->window && !run->renderer) {
    Log(std::string("web: no WebGL renderer (") + SDL_GetError() + "); drawing in software");
    run->renderer = SDL_CreateRenderer(run->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!run->renderer) {
    LogError(std::string("web: cannot draw on the page: ") + SDL_GetError());
    return 1;
  }
  EngineConfig config = MakeEngineConfig(options, false);
  config.screenSize = OutputSize(run->renderer, options.size);
  run->engine = std::make_unique<Engine>(config);
  InstallGame(*run->engine, options);
  ConnectPage(*run->engine);
  GetRenderSystem(*run->engine).AttachWindow(run->renderer);
  if (!LoadStartScene(*run->engine, options)) return 2;
  // The player must know that this page keeps nothing (the log says why).
  if (int refused = web_saving_refused()) {
    Log(refused == 1 ? "data: another page of this game holds the saves; this page plays without saving"
                     : "data: the browser's saves could not be read; this page plays without saving");
    ADSDK::OpenAlert(refused == 1 ? kOtherPageSavesText : kStoreUnreadableText);
  }
  run->last = emscripten_get_now() / 1000.0;
  // The engine lives on in `run`: the browser calls Frame until the page closes.
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
  return 0;
}

}  // namespace

int RunInBrowser(const AppOptions& options) {
  FontLibrary::Instance().SetLateFallback(kFullFont, [] { web_fetch_full_font(kFullFont); });
  if (options.scriptFile) return RunScriptInPage(options);
  const int status = StartPlaying(options);
  if (status != 0) web_play_failed(status);
  return status;
}

}  // namespace mg

extern "C" {

// The page's answers: the full font is in the file system now; a copy to IndexedDB failed.
EMSCRIPTEN_KEEPALIVE void minigames_full_font_arrived() { mg::FontLibrary::Instance().LateFallbackArrived(); }

// Milliseconds per frame spent in the frame loop (drawing included) since the last call.
EMSCRIPTEN_KEEPALIVE double minigames_frame_cost() {
  if (!mg::run) return 0;
  const double cost = mg::run->frames ? mg::run->frameMs / mg::run->frames : 0;
  mg::run->frameMs = 0;
  mg::run->frames = 0;
  return cost;
}

// 1 once a save failed in this page (the player has been shown the notice then).
EMSCRIPTEN_KEEPALIVE int minigames_save_failed() { return mg::run && mg::run->engine && mg::run->engine->saveHealth().everFailed(); }

// The layout rule on the live page: "ok WxH" (the game's window in pixels), or the problems.
EMSCRIPTEN_KEEPALIVE const char* minigames_layout_report() {
  static std::string report;
  if (!mg::run || !mg::run->engine) return "not playing";
  const mg::Vec2i size = mg::run->engine->windowSize();
  const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
  const std::vector<mg::LayoutProblem> problems = mg::CheckLayout();
  report = problems.empty() ? "ok " + shape : shape + ":";
  for (const mg::LayoutProblem& p : problems) report += " " + p.path + ": " + p.what + ";";
  return report.c_str();
}

EMSCRIPTEN_KEEPALIVE void minigames_store_failed(const char* why) {
  if (mg::run && mg::run->engine) mg::run->engine->saveHealth().ReportStorageFailure(why);
  else mg::LogError(std::string("data: the browser did not keep the saves (") + why + ")");
}
}
