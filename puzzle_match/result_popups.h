#pragma once
// The end of a game: the win popup (stars, score, share for coins, next, home), the lose
// popup (five more moves for coins, retry, give up) and the question before leaving a level
// that would cost a life.
#include <functional>
#include <string>

#include "lobby/popup.h"
#include "puzzle_match/price_table.h"

namespace mg {
class Button;
class Engine;
class GameObject;
class RectTransform;
class Text;
}  // namespace mg

namespace mg::puzzlematch {

inline constexpr const char* kWinPopup = "Popups/PuzzleMatchWinPopup";
inline constexpr const char* kLosePopup = "Popups/PuzzleMatchLosePopup";
inline constexpr const char* kQuitPopup = "Popups/PuzzleMatchQuitPopup";

class PuzzleMatchWinPopup : public Popup {
 public:
  // The frame hangs from its top edge; without the share row it ends that much higher and the
  // home and next row takes the share row's place, so no empty row is left.
  static constexpr float kFrameHeight = 960;
  static constexpr float kShareRowHeight = 150;
  static constexpr float kLastRowFromTop = 840;

  RectTransform* frame = nullptr;
  Text* titleText = nullptr;
  Text* scoreText = nullptr;
  Text* rewardText = nullptr;
  GameObject* stars[3] = {};
  Button* shareBtn = nullptr;
  Button* nextBtn = nullptr;
  Button* homeBtn = nullptr;

  // What the popup shows; a challenge's result shows the best score too.
  void Show(int stars, int score, int reward, bool challenge, int best);
  void Start() override;
  // Shares the recording; the host's success pays kShareReward once and hides the button.
  void OnShareButtonPressed();
  // The next game of the same mode: the lobby opens its start popup when it starts.
  void OnNextButtonPressed();
  void OnHomeButtonPressed();

 private:
  // Closes the frame up to the buttons shown.
  void FitToButtons();

  bool challenge_ = false;
  bool rewarded_ = false;
};

class PuzzleMatchLosePopup : public Popup {
 public:
  // The coins message's row with the space under it, open only while it has a message.
  static constexpr float kMessageRowPitch = 90;

  Text* goalText = nullptr;
  Text* messageText = nullptr;
  Button* buyMovesBtn = nullptr;
  Button* retryBtn = nullptr;

  // Set by the game: more moves bought (the popup has closed), another try (false when the
  // player stays, e.g. to buy lives first), or the level given up.
  std::function<void()> onMovesBought;
  std::function<bool()> onRetry;
  std::function<void()> onGiveUp;

  void OnBuyMovesPressed();
  void OnRetryPressed();
  void OnGiveUpPressed();

 private:
  bool decided_ = false;
};

class PuzzleMatchQuitPopup : public Popup {
 public:
  Button* leaveBtn = nullptr;
  Button* stayBtn = nullptr;
  std::function<void()> onLeave;  // set by the game: the life is taken and the level left

  void OnLeavePressed();
};

void RegisterResultPopups(Engine& engine);

}  // namespace mg::puzzlematch
