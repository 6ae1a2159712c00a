/*
 * Calls Lives::Refresh on Awake and then about once per second of unscaled time, writing the count
 * to the lobby's text if that exists.
 */
#include "puzzle_match/lives_ticker.h"

#include <string>

#include "lobby/lobby_scene.h"
#include "puzzle_match/lives.h"
#include "runtime/engine.h"
#include "runtime/ui/text.h"

namespace mg::puzzlematch {

void LivesTicker::Awake() { Tick(); }

void LivesTicker::Update() {
  nextIn_ -= Time::unscaledDeltaTime();
  if (nextIn_ <= 0) Tick();
}

void LivesTicker::Tick() {
  nextIn_ = 1;
  int lives = Lives::Refresh();
  if (LobbyScene::Ins && LobbyScene::Ins->livesText) LobbyScene::Ins->livesText->text = std::to_string(lives);
}

}  // namespace mg::puzzlematch
