#pragma once
// Wiring of the lobby's reward popups: the templates of the sign-in, redeem, review,
// recommendation and welfare popups, and the redeem table read at start.
namespace mg {

class Engine;

void InstallLobbyRewards(Engine& engine);

}  // namespace mg
