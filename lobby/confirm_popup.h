#pragma once
// A question with two answers, for a step that cannot be taken back (leaving a run in the
// middle). The close button answers as the cancel button does.
#include <functional>
#include <string>

#include "lobby/popup.h"

namespace mg {

class Text;

class ConfirmPopup : public Popup {
 public:
  static constexpr const char* kPath = "Popups/ConfirmPopup";

  Text* bodyText = nullptr;     // set by the template
  Text* confirmLabel = nullptr;
  Text* cancelLabel = nullptr;
  std::function<void()> onConfirm;
  std::function<void()> onCancel;

  void Ask(const std::string& text, const std::string& confirm, const std::string& cancel);
  // Each closes the popup first and then answers, once: the answer may leave the scene.
  void Confirm();
  void Cancel();

 private:
  void Answer(std::function<void()> answer);
  bool answered_ = false;
};

}  // namespace mg
