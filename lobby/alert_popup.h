#pragma once
#include <string>

#include "lobby/popup.h"

namespace mg {

class Text;

// A message with one confirm button.
class AlertPopup : public Popup {
 public:
  Text* bodyText = nullptr;  // set by the template
  void SetText(const std::string& text);
};

}  // namespace mg
