#pragma once
// The game's message box: a text with a yes and a no button, or a notice with one button. It
// keeps one pair of actions; the action of the button that closed it runs once, after the
// window has tweened out.
#include <functional>
#include <string>

#include "lobby/popup_style.h"
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class Button;
class Text;
}  // namespace mg

namespace mg::pushbox {

class WindowTween;

class MsgBox : public Component {
 public:
  using Action = std::function<void()>;

  Ref<Button> btnYes;
  Ref<Button> btnCancel;
  Ref<Text> text;
  Ref<Text> textLabelYes;
  Ref<Text> textLabelNo;
  Ref<WindowTween> window;  // on the box's object

  void Show(const std::string& content, Action onYes, Action onNo);
  // The roles colour the buttons as every card of the collection does: a button that leaves
  // the game takes the way home's colour.
  void Show(const std::string& content, const std::string& labelYes, const std::string& labelNo, Action onYes,
            Action onNo, ui::ButtonRole yesRole = ui::ButtonRole::Main, ui::ButtonRole noRole = ui::ButtonRole::Secondary);
  // A message that asks nothing: one centred "确定", so the player is not offered a choice
  // between two buttons that do the same.
  void ShowNotice(const std::string& content);
  void OnClickYes();
  void OnClickNo();
  void Close();

  bool isShowing() const;

 private:
  Action _onYes;
  Action _onNo;
  bool _isYesClose = false;
  bool _closing = false;
  // Where the template put the yes button beside the no button.
  Vec2 _yesPos{};
  bool _yesPosKnown = false;

  void SetSingleButton(bool single);
};

}  // namespace mg::pushbox
