#pragma once
// The question a game asks before it leaves a run for the lobby: one line saying what becomes
// of the run, "继续游戏" to stay and "返回大厅" to go.
#include <functional>
#include <string>

#include "lobby/popup.h"

namespace mg {

class Text;

inline constexpr const char* kConfirmPopupPath = "Popups/ConfirmPopup";
// What the line says for a game that keeps its run across a visit, and for one that does not.
inline constexpr const char* kRunKeptText = "进度会保存，下次继续";
inline constexpr const char* kRunLostText = "本局进度将不会保存";

class ConfirmPopup : public Popup {
 public:
  Text* bodyText = nullptr;  // set by the template
  std::function<void()> onLeave;

  void SetText(const std::string& text);
  void OnStay();
  // Closes, then leaves: the popup is gone before the lobby comes.
  void OnLeave();
};

// Opens the question over the current scene; leave runs when the player picks "返回大厅".
void AskBeforeLeaving(const std::string& text, std::function<void()> leave);

}  // namespace mg
