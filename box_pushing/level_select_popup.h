#pragma once
// The level select, opened from the stage's top bar: a scrolling grid of every level. A
// finished level shows its best push count, with a star when it meets the fewest pushes the
// solver found for it (LevelPar); the lowest unfinished level and the one being played are
// open; the rest are locked. Choosing a level hands it to onChoose and closes.
#include <functional>
#include <string>
#include <vector>

#include "lobby/popup.h"
#include "runtime/input/event_handlers.h"
#include "runtime/object.h"

namespace mg {
class Button;
class RectTransform;
}  // namespace mg

namespace mg::pushbox {

class LevelPar;
class SaveModel;

struct LevelCell {
  enum class State { Locked, Open, Finished };
  State state = State::Locked;
  int bestPushes = -1;   // finished levels only
  bool meetsPar = false;  // the best equals the solver's fewest pushes
};

// Cells of levels 1..LEVEL_AMOUNT (index 0 is level 1). `playing` is the level on the stage.
std::vector<LevelCell> LevelCells(const SaveModel& save, const LevelPar& par, int playing);

class LevelSelectPopup : public Popup {
 public:
  static constexpr const char* kPath = "Popups/PushBoxLevelSelect";
  static constexpr int kColumns = 5;
  static constexpr float kCellWidth = 150;
  static constexpr float kCellHeight = 165;
  static constexpr float kColumnPitch = 172;
  static constexpr float kRowPitch = 185;

  Ref<RectTransform> viewport;
  Ref<RectTransform> content;
  std::vector<Ref<Button>> levelBtns;  // level i + 1 at index i
  std::function<void(int)> onChoose;

  void Start() override;
  // Draws every cell from the save as it stands.
  void Refresh();
  // Moves the grid by dy canvas units (up for positive), within its ends.
  void Scroll(float dy);
  // Brings a level's row to the middle of the view (as far as the ends allow).
  void ScrollTo(int level);
  float scrollY() const;
  void Choose(int level);
  const std::vector<LevelCell>& cells() const { return cells_; }

 private:
  void ShowVisibleCells();

  std::vector<LevelCell> cells_;
};

// The grid's drags scroll it.
class LevelGridScroller : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  Ref<LevelSelectPopup> popup;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;
};

GameObject* BuildLevelSelectPopup(Transform* parent);

}  // namespace mg::pushbox
