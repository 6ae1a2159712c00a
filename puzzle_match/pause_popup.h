#pragma once
// The pause of a game under way: the sound and music switches, back to the game, or give the
// level up (its life stays spent, as on the lose popup). The challenge's clock stands still
// while it is open.
#include <functional>

#include "lobby/popup.h"

namespace mg {
class Engine;
class Toggle;
}  // namespace mg

namespace mg::puzzlematch {

inline constexpr const char* kPausePopup = "Popups/PuzzleMatchPausePopup";

class PuzzleMatchPausePopup : public Popup {
 public:
  Toggle* soundToggle = nullptr;
  Toggle* musicToggle = nullptr;
  std::function<void()> onGiveUp;  // set by the game

  void Start() override;
  void OnGiveUpPressed();

 private:
  bool decided_ = false;
};

void RegisterPausePopup(Engine& engine);

}  // namespace mg::puzzlematch
