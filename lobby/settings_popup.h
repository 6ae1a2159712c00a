#pragma once
#include "lobby/popup.h"

namespace mg {

class Toggle;

// The kit's settings: sound, music and notifications, each stored the moment it is switched.
class SettingsPopup : public Popup {
 public:
  Toggle* soundToggle = nullptr;
  Toggle* musicToggle = nullptr;
  Toggle* notificationsToggle = nullptr;

  void Awake() override;
  static void OnSoundChanged(bool on);
  static void OnMusicChanged(bool on);
  static void OnNotificationsChanged(bool on);
};

}  // namespace mg
