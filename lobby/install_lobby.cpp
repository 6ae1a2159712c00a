/*
 * Connects the lobby to the engine in three separate steps: templates, scene and notices, then the
 * long-lived objects, then the script command. The notices and the command hold no popup service;
 * they ask for the current one when they run, so a popup opens in whichever scene is active then.
 * The alert paths used here must match those RegisterKitPopups registers.
 */
#include "lobby/install_lobby.h"

#include "host_bridge/adsdk.h"
#include "host_bridge/host_service.h"
#include "lobby/alert_popup.h"
#include "lobby/background_music.h"
#include "lobby/global_manager.h"
#include "lobby/lobby_scene_builder.h"
#include "lobby/lobby_templates.h"
#include "lobby/popup_host.h"
#include "lobby/rewards/install_rewards.h"
#include "lobby/sound_manager.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"

namespace mg {

void InstallLobby(Engine& engine) {
  RegisterKitPopups(engine);
  InstallLobbyRewards(engine);
  engine.RegisterScene("Lobby", BuildLobbyScene);
  ADSDK::OpenAlert = [](const std::string& text) {
    // The inner lambda keeps its own copy of the text, as the reference passed to the hook may not
    // outlive the call.
    CurrentPopupService()->OpenPopup<AlertPopup>("Popups/AlertPopup", [text](AlertPopup* p) { p->SetText(text); }, true);
  };
  // The log says which file and why; the player needs only to know that progress is at risk.
  engine.saveHealth().SetFailureNotice([] {
    CurrentPopupService()->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) { p->SetText(kSaveFailedText); },
                                                 true);
  });
}

void CreateSharedServices(std::unique_ptr<HostService> host) {
  Engine::BuildScope scope;
  GameObject* bridge = GameObject::Create("ADSDK");
  bridge->AddComponent<ADSDK>()->SetHostService(std::move(host));
  GameObject* manager = GameObject::Create("GlobalManager");
  manager->AddComponent<GlobalManager>();
  manager->AddComponent<SoundManager>();
  // The global manager and the sound manager share this object, so one call keeps both across
  // scene loads.
  DontDestroyOnLoad(manager);
  GameObject* music = GameObject::Create("BackgroundMusic");
  music->AddComponent<BackgroundMusic>();
  DontDestroyOnLoad(music);
  PopupHost::Create();
}

void InstallLobbyScriptCommands(ScriptRunner& runner) {
  runner.AddCommand("open", [](ScriptRunner&, const ScriptLine& line) {
    if (line.args.size() != 1) return ScriptOutcome::Error("open needs PATH");
    const std::string& path = line.args[0];
    // Checked before opening, so a mistyped path ends as a script error that names it.
    if (!Engine::Current().HasTemplate(path)) return ScriptOutcome::Error("no popup template at \"" + path + "\"");
    CurrentPopupService()->OpenPopupOf(path, nullptr, true);
    return ScriptOutcome::Ok();
  });
}

}  // namespace mg
