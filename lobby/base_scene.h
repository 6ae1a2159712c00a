#pragma once
// A scene controller with a popup host: popups open from templates by resource path over a
// darkening backdrop named "Panel", stack, and close top-first.
#include <functional>
#include <string>
#include <vector>

#include "lobby/popup.h"
#include "runtime/component.h"
#include "runtime/object.h"
#include "runtime/routine.h"

namespace mg {

class Canvas;
class GameObject;

class BaseScene : public Component {
 public:
  Canvas* canvas = nullptr;  // the scene's UI canvas, set by the scene builder

  // Draws 0..99 and asks the host for an interstitial ad at 80 or more; then, from the next
  // frame, makes the backdrop and the popup under the canvas, sets its parentScene, calls
  // onOpened with the popup's component of type T and pushes it. darkenBackground is kept for
  // callers' sake: every popup gets the backdrop.
  template <class T>
  void OpenPopup(const std::string& popupName, std::function<void(T*)> onOpened = nullptr, bool darkenBackground = true) {
    OpenPopupOf(popupName, [onOpened](GameObject* popup) {
      T* typed = FindPopupComponent<T>(popup);
      if (onOpened && typed) onOpened(typed);
    }, darkenBackground);
  }
  // Pops the top popup and fades out its backdrop.
  void ClosePopup();
  // Takes this popup (wherever it is in the stack) and its own backdrop off; a popup that
  // closes under another must not take the other's entry.
  void ClosePopup(Popup* popup);
  void CloseCurrentPopup();
  int popupCount() const;
  Popup* currentPopup() const;

  // The same service for a popup whose component type the caller does not know.
  void OpenPopupOf(const std::string& popupName, std::function<void(GameObject*)> onOpened, bool darkenBackground);

 private:
  template <class T>
  static T* FindPopupComponent(GameObject* popup);
  Routine OpenPopupAsync(std::string popupName, std::function<void(GameObject*)> onOpened);

  struct Entry {
    Ref<Popup> popup;
    Ref<GameObject> backdrop;
  };
  void Remove(size_t index);
  // A popup destroyed without closing leaves its entry; its shade goes with it.
  void DropDeadEntries();

  std::vector<Entry> stack_;
};

}  // namespace mg

#include "runtime/game_object.h"

template <class T>
T* mg::BaseScene::FindPopupComponent(GameObject* popup) {
  return popup ? popup->GetComponentInChildren<T>(true) : nullptr;
}
