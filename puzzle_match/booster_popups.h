#pragma once
// Where boosters are chosen and bought: the row of pre-level boosters on the start popup, the
// buttons that show a booster with its count, and the shop popup that sells one booster for
// coins or a rewarded video.
#include <functional>
#include <string>

#include "lobby/game_data.h"
#include "lobby/popup.h"
#include "puzzle_match/boosters.h"
#include "runtime/math.h"

namespace mg {
class BaseScene;
class Button;
class Engine;
class GameObject;
class StartGamePopup;
class Text;
class Transform;
class UiImage;
}  // namespace mg

namespace mg::puzzlematch {

inline constexpr const char* kBoosterShopPopup = "Popups/PuzzleMatchBoosterShop";

class BoosterShopPopup : public Popup {
 public:
  UiImage* icon = nullptr;
  Text* nameText = nullptr;
  Text* whatText = nullptr;
  Text* ownedText = nullptr;
  Text* messageText = nullptr;
  Button* coinBtn = nullptr;
  Button* videoBtn = nullptr;
  // Set by the opener: one booster was got (the popup then closes).
  std::function<void()> onGot;

  void Show(Booster b);
  void OnCoinPressed();
  void OnVideoPressed();

 private:
  void Got();
  Booster booster_ = Booster::Hammer;
  bool done_ = false;
};

// Opens the shop for one booster over the scene's popups.
void OpenBoosterShop(BaseScene* scene, Booster b, std::function<void()> onGot);

// A booster's button: its picture, its name and the count owned ("+" when none).
struct BoosterButton {
  Button* button = nullptr;
  Text* count = nullptr;
  GameObject* chosen = nullptr;  // the tick of a chosen or armed booster
};
BoosterButton MakeBoosterButton(Transform* parent, const std::string& name, Booster b, Vec2 at, float side,
                                std::function<void()> onClick);
void ShowCount(const BoosterButton& button, Booster b, bool chosen);

// The start popup's row: a press chooses an owned booster for the level (again: unchosen) or
// opens the shop for one not owned. The choice is stored as it changes, for the level to take.
class StartBoosterBar : public Component {
 public:
  BoosterButton buttons[3];
  void OnPressed(int i);
  void Refresh();
  int chosen() const { return chosen_; }

 private:
  int chosen_ = 0;
};

// Builds the row into a level's start popup (the challenge has none).
void FillStartPopup(StartGamePopup& popup, int level, GameModel model);
void RegisterBoosterPopups(Engine& engine);

}  // namespace mg::puzzlematch
