#pragma once
// The way back to the lobby that hosts the game.
namespace mg::pushbox {

// Shows the lobby again and switches its music back.
void ShowLobby();

}  // namespace mg::pushbox
