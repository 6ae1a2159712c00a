/*
 * Writes the message into the body text, if one is set.
 */
#include "lobby/alert_popup.h"

#include "runtime/ui/text.h"

namespace mg {

void AlertPopup::SetText(const std::string& text) {
  if (bodyText) bodyText->text = text;
}

}  // namespace mg
