/*
 * Opens a confirm popup in a scene's popup stack and wires its two answers to the caller's
 * callbacks; the shorter overload uses the current popup service as that scene.
 */
#include "lobby/leave_question.h"

#include <utility>

#include "lobby/confirm_popup.h"
#include "lobby/popup_host.h"

namespace mg {

void AskBeforeLeaving(const std::string& text, std::function<void()> leave, std::function<void()> stay) {
  AskBeforeLeaving(*CurrentPopupService(), text, std::move(leave), std::move(stay));
}

void AskBeforeLeaving(BaseScene& host, const std::string& text, std::function<void()> leave,
                      std::function<void()> stay) {
  // The setup lambda owns copies of the text and callbacks, so it does not rely on this call's
  // arguments.
  host.OpenPopup<ConfirmPopup>(
      ConfirmPopup::kPath, [text, leave = std::move(leave), stay = std::move(stay)](ConfirmPopup* p) {
        p->Ask(text, "返回大厅", "继续游戏");
        p->onConfirm = leave;
        p->onCancel = stay;
      });
}

}  // namespace mg
