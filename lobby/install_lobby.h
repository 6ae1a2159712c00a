#pragma once
// Wiring of the lobby and the shared services into the program.
#include <memory>

namespace mg {

class Engine;
class HostService;
class ScriptRunner;

// The lobby scene ("Lobby"), the kit's and the rewards' popup templates, and the alert hook of
// the host bridge.
void InstallLobby(Engine& engine);
// The objects that live across scene loads: the host bridge (with host, or none), the kit's
// global manager, sound manager and background music, and the fallback popup host.
void CreateSharedServices(std::unique_ptr<HostService> host);
// `open PATH`: opens a popup template through the current scene's popup service.
void InstallLobbyScriptCommands(ScriptRunner& runner);

}  // namespace mg
