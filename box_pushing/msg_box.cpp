/*
 * Fills a reusable box with its texts, button colours and a pair of actions, then opens it. Each
 * click handler records which side was chosen and calls Close, which tweens the window out, hides
 * the object and only then runs the matching action. The same object serves questions and notices,
 * so Show first restores the two-button layout and ShowNotice narrows it afterwards.
 */
#include "box_pushing/msg_box.h"

#include "box_pushing/data_config.h"
#include "box_pushing/window_tween.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg::pushbox {

void MsgBox::Show(const std::string& content, Action onYes, Action onNo) {
  Show(content, "确定", "取消", std::move(onYes), std::move(onNo));
}

void MsgBox::Show(const std::string& content, const std::string& labelYes, const std::string& labelNo, Action onYes,
                  Action onNo, ui::ButtonRole yesRole, ui::ButtonRole noRole) {
  ui::SetButtonRole(btnYes.Get(), yesRole);
  ui::SetButtonRole(btnCancel.Get(), noRole);
  _onYes = std::move(onYes);
  _onNo = std::move(onNo);
  // While this flag is set, Close returns at once and isShowing is false, so a reopened box has to
  // clear it.
  _closing = false;
  if (Text* t = textLabelYes.Get()) t->text = labelYes;
  if (Text* t = textLabelNo.Get()) t->text = labelNo;
  if (Text* t = text.Get()) t->text = content;
  // Undoes an earlier notice, and brings the no button back before it can receive the focus below.
  SetSingleButton(false);
  gameObject()->SetActive(true);
  if (DataConfig::ins().controlMode == 2) {
    if (Button* cancel = btnCancel.Get()) cancel->Select();
  }
  if (WindowTween* w = window.Get()) w->TweenIn();
}

void MsgBox::ShowNotice(const std::string& content) {
  // In mode 2 Show has just focused the no button; hiding it is why the focus moves to yes
  // afterwards.
  Show(content, "确定", "取消", nullptr, nullptr);
  SetSingleButton(true);
  if (DataConfig::ins().controlMode == 2) {
    if (Button* yes = btnYes.Get()) yes->Select();
  }
}

void MsgBox::SetSingleButton(bool single) {
  Button* yes = btnYes.Get();
  auto* rect = yes ? dynamic_cast<RectTransform*>(yes->transform()) : nullptr;
  // Read once, before the first move: after a notice x is 0, and reading it then would lose the
  // place beside the no button.
  if (rect && !_yesPosKnown) {
    _yesPos = rect->anchoredPosition();
    _yesPosKnown = true;
  }
  if (rect) rect->SetAnchoredPosition(single ? Vec2{0, _yesPos.y} : _yesPos);
  if (Button* no = btnCancel.Get()) no->gameObject()->SetActive(!single);
}

void MsgBox::OnClickYes() {
  _isYesClose = true;
  Close();
}

void MsgBox::OnClickNo() {
  _isYesClose = false;
  Close();
}

bool MsgBox::isShowing() const { return gameObject()->activeSelf() && !_closing; }

void MsgBox::Close() {
  // A second press while the window tweens out must not run the action twice.
  if (_closing) return;
  _closing = true;
  Ref<MsgBox> self = this;
  // The box may be destroyed during the tween, so the callback holds a Ref and checks it.
  auto finish = [self] {
    MsgBox* box = self.Get();
    if (!box) return;
    box->_closing = false;
    box->gameObject()->SetActive(false);
    Action& stored = box->_isYesClose ? box->_onYes : box->_onNo;
    // The action is moved out and its slot cleared before the call, because it may call Show on
    // this box; clearing afterwards would wipe the newly stored action.
    Action act = std::move(stored);
    stored = nullptr;
    if (act) act();
  };
  if (WindowTween* w = window.Get()) w->TweenOut(finish);
  else finish();
}

}  // namespace mg::pushbox
