#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/data_dir.h"
#include "app/frontend.h"
#include "runtime/engine.h"
#include "runtime/input/input_system.h"
#include "runtime/log.h"
#include "runtime/render/render_system.h"

namespace mg {

namespace {

constexpr const char* kTitle = "Mini Games";
constexpr double kFrameSeconds = 1.0 / 60.0;

// Drivers that open no visible window count as no display: a window nobody sees would only
// hang the program.
bool HasRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string d = driver;
  return d != "dummy" && d != "offscreen" && d != "evdev";
}

int NoDisplay(const std::string& why) {
  std::cerr << "minigames: no display found (" << why
            << "); to run without a window use: minigames --headless --script FILE\n";
  return 1;
}

Vec2i OutputSize(SDL_Renderer* renderer, Vec2i fallback) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return fallback;
  return {w, h};
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool& vsync) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    Log(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  vsync = false;
  if (r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0) vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  return r;
}

// While a script drives the window the desktop still gets its answers: a window that reads
// no events is soon "not responding" and cannot be moved. The script owns the input, so the
// player's pointer and keys are dropped; a resize still resizes the frame.
class ScriptedWindowEvents final : public EngineSystem {
 public:
  ScriptedWindowEvents(Engine& engine, SDL_Renderer* renderer) : engine_(engine), renderer_(renderer) {}
  void BeginFrame() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        engine_.SetWindowSize(OutputSize(renderer_, engine_.windowSize()));
      if (e.type == SDL_QUIT && !warned_) {
        warned_ = true;
        Log("window: the script runs to its end before the program closes");
      }
    }
  }

 private:
  Engine& engine_;
  SDL_Renderer* renderer_;
  bool warned_ = false;
};

int RunScriptInWindow(Engine& engine, SDL_Renderer* renderer, const AppOptions& options) {
  engine.AddSystem(std::make_unique<ScriptedWindowEvents>(engine, renderer));
  return RunScriptFile(engine, options);
}

// The game may ask the screen to stay on (the host bridge does at start-up).
void ApplySleepTimeout(int timeout) {
  bool keepOn = timeout == Engine::kNeverSleep;
  if (keepOn == !SDL_IsScreenSaverEnabled()) return;
  if (keepOn) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void PlayLoop(Engine& engine, SDL_Renderer* renderer, bool vsync) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        engine.SetWindowSize(OutputSize(renderer, engine.windowSize()));
      if (auto* input = engine.GetSystem<InputSystem>()) input->HandleSdlEvent(e);
    }
    if (!running) break;
    uint64_t now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a debugger) must not turn into one giant step.
    double dt = std::clamp((now - last) / frequency, 0.0, 0.1);
    last = now;
    engine.RunFrame(static_cast<float>(dt));  // the render system draws and presents
    ApplySleepTimeout(engine.screenSleepTimeout());
    if (!vsync) {
      double spent = (SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
  }
}

}  // namespace

int RunWindowed(const AppOptions& options) {
  DataFolderLock lock;
  if (int status = LockDataFolder(options, lock)) return status;
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());
  if (!HasRealDisplay()) {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
    SDL_Quit();
    return NoDisplay("the video driver is \"" + driver + "\"");
  }
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                        options.size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::string why = SDL_GetError();
    SDL_Quit();
    return NoDisplay(why);
  }
  bool vsync = false;
  SDL_Renderer* renderer = CreateRenderer(window, vsync);
  if (!renderer) {
    std::cerr << "minigames: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  int status = 0;
  {
    EngineConfig config = MakeEngineConfig(options, false);
    // On a high-DPI display the renderer has more pixels than the window has points; the game
    // draws at the real pixel size so text stays sharp.
    config.screenSize = OutputSize(renderer, options.size);
    Engine engine(config);
    InstallGame(engine, options);
    RenderSystem& render = GetRenderSystem(engine);
    render.AttachWindow(renderer);
    if (!LoadStartScene(engine, options)) {
      status = 2;
    } else if (options.scriptFile) {
      status = RunScriptInWindow(engine, renderer, options);
    } else {
      PlayLoop(engine, renderer, vsync);
    }
    status = FinishRun(engine, status);
    render.DetachWindow();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace mg
