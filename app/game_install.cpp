/*
 * Assembles the program: engine systems first, then the lobby and the games, then the services
 * they share. A front end calls InstallGame after building the engine and before LoadStartScene,
 * which can load only scenes the engine already has. Script and monkey runs then put commands on
 * their own ScriptRunner, and a monkey run adds its checks before it starts.
 */
#include <memory>
#include <string>

#include "app/data_dir.h"
#include "app/frontend.h"
#include "app/measure_commands.h"
#include "box_pushing/install_box_pushing.h"
#include "brick_ball/install_brick_ball.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "fruit_merge/install_fruit_merge.h"
#include "host_bridge/simulated_host.h"
#ifdef __EMSCRIPTEN__
#include "host_bridge/page_host.h"
#endif
#include "lobby/install_lobby.h"
#include "puzzle_10x10/install_puzzle_10x10.h"
#include "puzzle_match/install_puzzle_match.h"
#include "runtime/audio/audio_install.h"
#include "runtime/automation/monkey.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/input/event_system.h"
#include "runtime/input/input_install.h"
#include "runtime/physics/collider2d.h"
#include "runtime/physics/physics2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/camera.h"
#include "runtime/render/font_library.h"
#include "runtime/render/render_commands.h"
#include "runtime/render/render_system.h"
#include "runtime/scene.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/ui_layout_system.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "tile_match/install_tile_match.h"

namespace mg {
namespace {

// World objects with colliders take the pointer where no UI target does.
void InstallWorldPointer() {
  // Goes from screen point to world point through the main camera, then to the collider there.
  // With no main camera or no collider it returns null, meaning nothing was hit. The lambda
  // captures nothing and looks the camera up at each call, so a scene change leaves no stale
  // pointer here.
  EventSystem::SetWorldRaycaster([](Vec2 screen) -> GameObject* {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y});
    return hit ? hit->gameObject() : nullptr;
  });
}

}  // namespace

void InstallGame(Engine& engine, const AppOptions& options) {
  FontLibrary::Instance().SetBundledFont(BundledFontPath());
  InstallTweens(engine);
  InstallUiLayout(engine);
  // The result is dropped here; RunWindowed and the browser front end ask for the render system
  // again to attach their window.
  GetRenderSystem(engine);
  PhysicsWorld2D::Install(engine);
  InstallInput(engine);
  InstallWorldPointer();
  InstallUiControls(engine);
  InstallAudio(engine);
  InstallLobby(engine);
  InstallBoxPushing(engine);
  InstallFallingBlocks(engine);
  InstallBrickBall(engine);
  InstallPuzzle1010(engine);
  InstallFruitMerge(engine);
  InstallTileMatch(engine);
  InstallPuzzleMatch(engine);
  std::unique_ptr<HostService> host;
  // On the desktop any other value leaves host null. In the browser build the else below belongs
  // to this if, so every value but "simulated" gets the page's host.
  if (options.host == "simulated") host = std::make_unique<SimulatedHost>();
#ifdef __EMSCRIPTEN__
  else host = MakePageHost();
#endif
  CreateSharedServices(std::move(host));
}

void InstallMonkeyChecks(Engine& engine, Monkey& monkey) {
  // No reward or price of the collection moves the balance by more than this at once.
  constexpr long long kLargestCoinChange = 2000;
  // Starts from the stored balance, so coins kept from an earlier run do not count as a change.
  // The lambda shares ownership because it outlives this function and must remember the balance
  // between checks.
  auto last = std::make_shared<long long>(PlayerPrefs::GetInt("num_coins", 0));
  monkey.AddInvariant("coins", [last] {
    const long long coins = PlayerPrefs::GetInt("num_coins", 0);
    // The remembered balance is updated before the tests, so one bad jump is not measured again at
    // the next check. From 500 coins, 2500 passes (a change of exactly 2000) and 2501 is reported.
    const long long change = coins - *last;
    *last = coins;
    // Tested first, so a balance that is both negative and moved too far is reported as negative.
    // An empty string means the check passed.
    if (coins < 0) return "the balance is " + std::to_string(coins);
    if (change > kLargestCoinChange || change < -kLargestCoinChange)
      return "the balance moved by " + std::to_string(change) + " in one event";
    return std::string();
  });
  // The list is built afresh from the loaded scenes at each call, since buttons come and go during
  // play. Buttons that are not interactable or already marked for destruction are left out. The
  // engine is captured by reference and must outlive the monkey's run.
  monkey.SetPressables([&engine] {
    std::vector<std::string> paths;
    for (Scene* scene : engine.loadedScenes())
      for (GameObject* root : scene->rootObjects())
        for (Button* button : root->GetComponentsInChildren<Button>())
          if (button->IsInteractable() && !button->gameObject()->IsDestroyRequested()) paths.push_back(button->gameObject()->GetPath());
    return paths;
  });
  monkey.AddInvariant("saves", [&engine] {
    return engine.saveHealth().everFailed() ? std::string("a write to the data folder failed") : std::string();
  });
}

// Needed once for each runner, before it runs; RunScriptFile and RunMonkey both do this.
void InstallScriptCommands(ScriptRunner& runner) {
  InstallRenderCommands(runner);
  InstallInputCommands(runner);
  InstallUiControlCommands(runner);
  InstallAudioCommands(runner);
  InstallLobbyScriptCommands(runner);
  // Also adds a memory-sampling system to the runner's engine, so a second call would add another.
  InstallMeasureCommands(runner);
}

}  // namespace mg
