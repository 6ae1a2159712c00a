#pragma once
// The collection's one pause card: the sound and music switches, and resume, restart and
// home. The game that opens it says what each of the three does; the switches are stored the
// moment they change, and onSoundChanged / onMusicChanged let a game apply them to its own
// players at once.
#include <functional>

#include "lobby/popup.h"

namespace mg {

class Text;
class Toggle;

class PauseCard : public Popup {
 public:
  static constexpr const char* kPath = "Popups/PauseCard";

  Toggle* soundToggle = nullptr;  // set by the template
  Toggle* musicToggle = nullptr;
  // "返回大厅" unless the game's way home leads elsewhere (the match-3 levels go to their map).
  Text* homeLabel = nullptr;
  std::function<void()> onResume;
  std::function<void()> onRestart;
  std::function<void()> onHome;
  std::function<void(bool)> onSoundChanged;
  std::function<void(bool)> onMusicChanged;

  void Awake() override;
  // Each closes the card first and then acts, once: restart and home leave the scene.
  void Resume();
  void Restart();
  void Home();
  void SoundChanged(bool on);
  void MusicChanged(bool on);

 private:
  void Choose(std::function<void()> choice);
  bool chosen_ = false;
};

}  // namespace mg
