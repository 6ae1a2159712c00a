#pragma once
// The game scene's controller: loads the chosen level, takes the player's swaps (a swipe, or
// a tap on a piece and then on its neighbour), plays each move through to the still board,
// keeps the score, the moves or the clock and the goals, glows a hint when the player waits,
// and ends the game with the win or the lose popup.
#include <optional>
#include <string>

#include "lobby/base_scene.h"
#include "puzzle_match/booster_popups.h"
#include "puzzle_match/boosters.h"
#include "puzzle_match/finale.h"
#include "puzzle_match/lessons.h"
#include "puzzle_match/level_data.h"
#include "puzzle_match/level_run.h"
#include "puzzle_match/match_board.h"
#include "runtime/input/event_handlers.h"
#include "runtime/routine.h"

namespace mg {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace mg

namespace mg::puzzlematch {

class MatchBoardView;

class PuzzleMatchGame : public BaseScene {
 public:
  static PuzzleMatchGame* Ins;
  static constexpr float kHintDelay = 5;
  static constexpr int kGoalSlots = 4;
  // A finale's line piece shows this long before it fires.
  static constexpr float kFinaleShotDelay = 0.25f;

  MatchBoardView* boardView = nullptr;
  Text* levelText = nullptr;
  Text* scoreText = nullptr;
  Text* movesLabel = nullptr;
  Text* movesText = nullptr;
  Text* toastText = nullptr;
  UiImage* toastBack = nullptr;
  UiImage* scoreBarFill = nullptr;
  UiImage* barStars[3] = {};
  Text* goalsLabel = nullptr;
  GameObject* goalItems[kGoalSlots] = {};
  GameObject* finaleSkip = nullptr;  // takes the tap that skips the finale
  UiImage* goalIcons[kGoalSlots] = {};
  Text* goalTexts[kGoalSlots] = {};
  BoosterButton toolBtns[3];

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Pointer input of the board area, in screen pixels.
  void PointerDown(Vec2 screen);
  void PointerDrag(Vec2 screen);
  void PointerUp(Vec2 screen);
  // Plays a swap of two neighbours when the board is still; false when it was not taken.
  bool RequestSwap(Cell a, Cell b);
  // Leaves for the map (the lobby from a challenge); asks first when that costs a life.
  void OnBackButtonPressed();
  // Opens the collection's pause card: sound and music switches, resume, play again, go home.
  void OnPauseButtonPressed();
  // A chain's toast; in the challenge toasts keep above the board, off the rows being played.
  void ShowChainToast(int chain);
  // A tool of the bar: the shuffle plays at once; the hammer and the free swap wait for the
  // player's cells (a second press puts them away); one not owned opens the shop.
  void OnToolPressed(int i);
  // The hammer on a cell: its piece, or one layer under it, is cleared; nothing there costs
  // nothing. False when it was not used.
  bool UseHammer(Cell c);
  // Two neighbours exchanged without a match; false when it was not used.
  bool UseFreeSwap(Cell a, Cell b);
  bool UseShuffle();
  // A tap during the finale: the rest of it is counted at once and the result opens.
  void SkipFinale();
  bool inFinale() const { return inFinale_; }
  // The guided swap being taught, if any.
  const std::optional<LessonMove>& lesson() const { return lesson_; }
  // The score a won level ends with, its finale included (known from the win on).
  int finalScore() const { return finalScore_; }
  std::optional<Booster> armedTool() const { return armedTool_; }

  const Board& board() const { return board_; }
  const LevelRun& run() const { return run_; }
  bool busy() const { return busy_; }
  bool over() const { return over_; }
  bool challenge() const { return challenge_; }
  float timeLeft() const { return timeLeft_; }

 private:
  Routine PlayMove(Cell a, Cell b);
  // Clears the plan and every cascade after it; reshuffles a board left without a move.
  Routine PlayCascade(ClearPlan plan);
  Routine PlayShuffle();
  void ApplyPreLevelBoosters();
  // Shows the first lesson the board offers, once a game.
  void MaybeTeach();
  void RefreshTools();
  bool ToolsAllowed() const;
  // A plain piece's cell, drawn at random, none of `taken`.
  std::optional<Cell> RandomPlainCell(const std::vector<Cell>& taken);
  void Count(const CascadeStep& step);
  void RefreshHud();
  void Toast(const std::string& text);
  // Collected goal pieces fly from their cells to their counter.
  void FlyToGoals(const CascadeStep& step);
  void CheckEnd();
  void Win();
  Routine PlayFinaleShow();
  void EndFinale();
  void Lose();
  void FinishChallenge();
  // The challenge's stars: the file's thresholds, else points per minute of its clock.
  int ChallengeStars(int score) const;
  // False when the player stays: a retry without a life opens the buy-lives popup.
  bool LeaveAfterLoss(bool retry);
  void TakeLife();
  void Leave();
  std::string GoalsLeftText() const;

  LevelData level_;
  LevelRun run_;
  Board board_;
  int levelNum_ = 1;
  bool challenge_ = false;
  bool loaded_ = false;
  bool busy_ = false;
  bool over_ = false;
  bool lifeTaken_ = false;
  float timeLeft_ = 0;
  int lastTick_ = -1;
  float idle_ = 0;
  bool hintShown_ = false;
  std::optional<Cell> pressCell_;
  std::optional<Cell> selected_;
  Vec2 pressPos_;
  bool swiped_ = false;
  std::optional<Booster> armedTool_;
  std::optional<LessonMove> lesson_;
  bool taughtThisGame_ = false;
  std::vector<FinaleShot> finale_;
  size_t finaleCounted_ = 0;  // steps of the finale already counted, in order
  bool inFinale_ = false;
  int winStars_ = 0, winReward_ = 0, finalScore_ = 0;
};

// The full-screen catcher of the finale's skipping tap.
class FinaleSkipper : public Component, public IPointerDownHandler {
 public:
  PuzzleMatchGame* game = nullptr;
  void OnPointerDown(PointerEventData&) override { if (game) game->SkipFinale(); }
};

// Forwards the board area's pointer events to the game.
class BoardInput : public Component, public IPointerDownHandler, public IBeginDragHandler, public IDragHandler,
                   public IPointerUpHandler {
 public:
  PuzzleMatchGame* game = nullptr;
  void OnPointerDown(PointerEventData& e) override { if (game) game->PointerDown(e.position); }
  void OnBeginDrag(PointerEventData& e) override { if (game) game->PointerDrag(e.position); }
  void OnDrag(PointerEventData& e) override { if (game) game->PointerDrag(e.position); }
  void OnPointerUp(PointerEventData& e) override { if (game) game->PointerUp(e.position); }
};

}  // namespace mg::puzzlematch
