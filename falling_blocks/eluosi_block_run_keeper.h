#pragma once
// Keeps the game under way across a visit to the lobby and a restart of the program. It is
// written after every landing, spawn and hold and when the player leaves, through the
// preferences like every other save, so a kill loses at most the shape still falling; a game
// that ends or a new game drops it. A kept game comes back paused, under the pause card, so
// nothing falls before the player is ready.
namespace mg::ELuoSiBlockRunKeeper {

// Stores the game under way; a game not begun or already over stores nothing.
void Keep();
// Brings back the kept game in place of a new one: true when there was one.
bool Resume();

}  // namespace mg::ELuoSiBlockRunKeeper
