#pragma once
// Wiring of the lobby and the shared services into the program.
#include <memory>

namespace mg {

class Engine;
class HostService;
class ScriptRunner;

// The notice the player gets once per run when the data folder refuses a save.
inline constexpr const char* kSaveFailedText = "存档失败，进度可能无法保存";

// The lobby scene ("Lobby"), the kit's and the rewards' popup templates, the alert hook of
// the host bridge and the save-failure notice.
void InstallLobby(Engine& engine);
// The objects that live across scene loads: the host bridge (with host, or none), the kit's
// global manager, sound manager and background music, and the fallback popup host.
void CreateSharedServices(std::unique_ptr<HostService> host);
// `open PATH`: opens a popup template through the current scene's popup service.
void InstallLobbyScriptCommands(ScriptRunner& runner);

}  // namespace mg
