/*
 * Fills in a question and passes on a single answer; both buttons share one path that closes the
 * popup before calling back.
 */
#include "lobby/confirm_popup.h"

#include "runtime/ui/text.h"

namespace mg {

void ConfirmPopup::Ask(const std::string& text, const std::string& confirm, const std::string& cancel) {
  if (bodyText) bodyText->text = text;
  if (confirmLabel) confirmLabel->text = confirm;
  if (cancelLabel) cancelLabel->text = cancel;
}

void ConfirmPopup::Confirm() { Answer(onConfirm); }

void ConfirmPopup::Cancel() { Answer(onCancel); }

// Taken by value, so the callback outlives the member it came from.
void ConfirmPopup::Answer(std::function<void()> answer) {
  if (answered_ || isClosing()) return;
  answered_ = true;
  Close();
  if (answer) answer();
}

}  // namespace mg
