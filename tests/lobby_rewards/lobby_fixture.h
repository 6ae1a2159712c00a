#pragma once
// The real lobby scene with its shared services and the reward popups, driven by in-process
// scripts (click, text, open, expect ...) the way the automation contract drives the program.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host_bridge/adsdk.h"
#include "host_bridge/simulated_host.h"
#include "lobby/alert_popup.h"
#include "lobby/install_lobby.h"
#include "lobby/lobby_scene.h"
#include "runtime/audio/audio_install.h"
#include "runtime/automation/script_runner.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/input/input_install.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "tests/host_bridge/scripted_host.h"
#include "tests/lobby_rewards/rewards_fixture.h"

namespace mg::test {

// The scripted host, also noting which mini-programs it was asked to open.
class RecordingHost : public ScriptedHost {
 public:
  std::vector<std::string> miniPrograms;
  void NavigateToMiniProgram(const std::string& appId) override { miniPrograms.push_back(appId); }
};

class LobbyRewardsTest : public RewardsTest {
 protected:
  enum class Host { Scripted, Simulated, None };

  void StartLobby(Host kind = Host::Scripted) {
    InstallTweens(engine);
    InstallInput(engine);
    InstallUiControls(engine);
    InstallAudio(engine);
    InstallLobby(engine);
    std::unique_ptr<HostService> service;
    if (kind == Host::Scripted) {
      auto scripted = std::make_unique<RecordingHost>();
      host = scripted.get();
      service = std::move(scripted);
    } else if (kind == Host::Simulated) {
      service = std::make_unique<SimulatedHost>();
    }
    CreateSharedServices(std::move(service));
    engine.LoadScene("Lobby");
    Frames(2);
    runner = std::make_unique<ScriptRunner>(engine, out, 60);
    InstallInputCommands(*runner);
    InstallUiControlCommands(*runner);
    InstallAudioCommands(*runner);
    InstallLobbyScriptCommands(*runner);
  }

  // Runs script lines; the status of the automation contract (0 ok, 1 check failed, 2 error).
  int Run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    return runner->Run(in);
  }
  std::string Output() const { return out.str(); }

  // The body of the newest alert, or "" when none is open.
  static std::string LastAlert() {
    std::string text;
    for (GameObject* root : Engine::Current().activeScene()->rootObjects())
      for (AlertPopup* alert : root->GetComponentsInChildren<AlertPopup>())
        if (!alert->isClosing() && alert->bodyText) text = alert->bodyText->text;
    return text;
  }

  template <class T>
  static T* Find(const std::string& path) {
    GameObject* obj = ScriptRunner::FindObject(path);
    return obj ? obj->GetComponent<T>() : nullptr;
  }

  RecordingHost* host = nullptr;
  std::ostringstream out;
  std::unique_ptr<ScriptRunner> runner;
};

}  // namespace mg::test
