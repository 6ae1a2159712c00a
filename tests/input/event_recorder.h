/*
 * Turns pointer callbacks into short text lines in a list owned by the test, so the order of
 * events, even across several objects, can be compared with one expected list. The list and label
 * are set after the component has been added. A second component only counts clicks.
 */
#pragma once
// A component that implements every pointer handler and writes "label:Event" lines.
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/input/event_handlers.h"

namespace mg::test {

class EventRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
 public:
  // Borrowed, so the list must live as long as events can arrive; while it is null nothing is
  // recorded.
  std::vector<std::string>* log = nullptr;
  std::string label;

  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }

 private:
  void Note(const char* what) {
    // Label "a" with "enter" gives "a:enter"; an empty label gives just "enter".
    if (log) log->push_back(label.empty() ? what : label + ":" + what);
  }
};

// Only a click handler, to check that presses bubble to the nearest one.
class ClickCounter : public Component, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

}  // namespace mg::test
