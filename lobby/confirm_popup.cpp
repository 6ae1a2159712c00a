#include "lobby/confirm_popup.h"

#include <utility>

#include "lobby/popup_host.h"
#include "runtime/ui/text.h"

namespace mg {

void ConfirmPopup::SetText(const std::string& text) {
  if (bodyText) bodyText->text = text;
}

void ConfirmPopup::OnStay() { Close(); }

void ConfirmPopup::OnLeave() {
  if (isClosing()) return;  // a second tap while it closes leaves only once
  std::function<void()> leave = std::move(onLeave);
  Close();
  if (leave) leave();
}

void AskBeforeLeaving(const std::string& text, std::function<void()> leave) {
  CurrentPopupService()->OpenPopup<ConfirmPopup>(kConfirmPopupPath, [text, leave](ConfirmPopup* p) {
    p->SetText(text);
    p->onLeave = leave;
  });
}

}  // namespace mg
