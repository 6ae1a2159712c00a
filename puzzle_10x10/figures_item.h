#pragma once
// One offered figure: built from bricks in its slot at tray size, dragged onto the board at
// full size, and dealt again once all its bricks have settled.
#include <array>
#include <string>
#include <vector>

#include "puzzle_10x10/figures_1010.h"
#include "runtime/component.h"
#include "runtime/input/event_handlers.h"
#include "runtime/math.h"

namespace mg {

class FiguresItem : public Component,
                    public IPointerDownHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IPointerUpHandler {
 public:
  static constexpr float kTrayScale = 0.6f;
  // How far above the finger a dragged figure rides, in canvas units, so it stays in sight.
  static constexpr float kLift = 200;
  static constexpr float kDragAlpha = 0.8f;
  // A figure that fits nowhere on the board rests dimmed; it can still be picked up.
  static constexpr float kNoFitAlpha = 0.35f;

  std::string emptyBrickPrefab;  // the template path of one brick
  Figure1010 figure;
  FigureCenter center;
  int figureIndex = 0;           // entry of the figure table now offered
  // The slot's resting place, as a local position: it follows the tray on any screen.
  Vec3 startPosition;
  const std::array<Figure1010, Figures1010::kCount>* _figures = nullptr;
  int gridSize = 88;
  float spacing = 2;
  int ColorIndex = 0;
  Vec3 offset;

  void Awake() override;

  // Deals a random figure in a random colour.
  void Init();
  // Deals the given figure (tests and the deal above).
  void Init(int index, int colorIndex);
  void ResetPos();
  // Whether the figure fits somewhere on the board, and its look at rest with it.
  void SetFitsNowhere(bool nowhere);
  bool fitsNowhere() const { return mFitsNowhere; }
  float Pitch() const { return static_cast<float>(gridSize) + spacing; }
  // The bricks still in the slot, in the figure's cell order.
  std::vector<GameObject*> Bricks() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnItemEndDrag();

 private:
  static constexpr int kNoPointer = -1000;
  Vec3 PointerWorld(const PointerEventData& eventData) const;
  bool Ignored(const PointerEventData& eventData) const;
  // Both the release and the end of a drag come here; the second finds nothing left to settle.
  void OnRelease(const PointerEventData& eventData);
  void Abandon();
  // This press is not ours to act on: another figure is being dragged, or the drag went out
  // of the window or was cancelled and the figure is already back.
  bool mIgnorePress = false;
  bool mFitsNowhere = false;
  int mPressPointer = kNoPointer;  // the pointer whose press this slot took
};

}  // namespace mg
