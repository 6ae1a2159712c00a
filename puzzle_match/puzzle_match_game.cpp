#include "puzzle_match/puzzle_match_game.h"

#include <algorithm>
#include <cmath>

#include "host_bridge/adsdk.h"
#include "lobby/alert_popup.h"
#include "lobby/background_music.h"
#include "lobby/coins_system.h"
#include "lobby/game_data.h"
#include "lobby/level_modes.h"
#include "puzzle_match/level_progress.h"
#include "puzzle_match/lives.h"
#include "puzzle_match/match_board_view.h"
#include "puzzle_match/piece_art.h"
#include "puzzle_match/price_table.h"
#include "puzzle_match/puzzle_match_sounds.h"
#include "puzzle_match/result_popups.h"
#include "puzzle_match/scene_transitions.h"
#include "runtime/art/icons.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"
#include "lobby/play_sound.h"
#include "lobby/widgets.h"
#include "runtime/ui/canvas.h"

namespace mg::puzzlematch {

PuzzleMatchGame* PuzzleMatchGame::Ins = nullptr;

namespace {

constexpr const char* kBestKey = LevelModes::kChallengeBestKey;
// Share of a cell the pointer must travel before a press becomes a swipe.
constexpr float kSwipeShare = 0.35f;
// Centre to centre of two star marks on the score bar: a mark's width.
constexpr float kStarMarkGap = 64;

std::string Clock(float seconds) {
  return Lives::FormatCountdown(static_cast<int>(std::ceil(seconds)));
}

}  // namespace

void PuzzleMatchGame::Awake() {
  Ins = this;
  sounds::AddToSoundManager();
}

void PuzzleMatchGame::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

void PuzzleMatchGame::Start() {
  challenge_ = GameData::gameModel == GameModel::timeLessModel;
  levelNum_ = std::max(1, PlayerPrefs::GetInt(LevelModes::kSelectedLevelKey, 1, kCountRange));
  std::optional<LevelData> level = LoadLevel(levelNum_, challenge_);
  if (!level) {
    // Nothing is spent or stored: the player is told and taken back.
    over_ = true;
    OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) {
      p->SetText(kMissingLevelText);
      p->onClose = [] { GoToScene(kLobbySceneName); };
    }, true);
    return;
  }
  level_ = *level;
  board_ = level_.MakeBoard();
  FillBoard(board_, level_.colors, Engine::Current().rng());
  run_ = LevelRun(level_, board_);
  timeLeft_ = level_.timeLimit;
  loaded_ = true;
  if (boardView) boardView->Build(board_);
  if (levelText) levelText->text = challenge_ ? "挑战模式" : "第 " + std::to_string(levelNum_) + " 关";
  if (movesLabel) movesLabel->text = challenge_ ? "时间" : "步数";
  if (goalsLabel) goalsLabel->text = challenge_ ? "最高分" : "目标";
  RefreshHud();
  if (ADSDK::Ins) ADSDK::Ins->StartVideo();
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(sounds::kMusicIndex);
  Log("puzzle_match: " + LevelResource(levelNum_, challenge_) + " started");
  Toast(level_.description);
}

void PuzzleMatchGame::Update() {
  if (!loaded_ || over_) return;
  if (challenge_) {
    timeLeft_ = std::max(0.0f, timeLeft_ - Time::deltaTime());
    int whole = static_cast<int>(std::ceil(timeLeft_));
    if (whole != lastTick_) {
      lastTick_ = whole;
      if (whole <= 10 && whole > 0) sounds::Play(sounds::kTick);
      RefreshHud();
    }
    if (timeLeft_ <= 0 && !busy_) {
      FinishChallenge();
      return;
    }
  }
  if (busy_ || popupCount() > 0) {
    idle_ = 0;
    return;
  }
  idle_ += Time::deltaTime();
  if (idle_ >= kHintDelay && !hintShown_ && boardView) {
    if (auto hint = FindHint(board_)) {
      boardView->ShowHint(hint->first, hint->second);
      hintShown_ = true;
    }
  }
}

void PuzzleMatchGame::PointerDown(Vec2 screen) {
  swiped_ = false;
  pressCell_.reset();
  if (!loaded_ || over_ || busy_ || !boardView) return;
  pressCell_ = boardView->CellAt(screen);
  pressPos_ = screen;
}

void PuzzleMatchGame::PointerDrag(Vec2 screen) {
  if (!pressCell_ || swiped_ || !boardView) return;
  Vec2 d = screen - pressPos_;
  float cellPixels = boardView->cellSize() * (canvas ? canvas->scaleFactor() : 1.0f);
  if (std::max(std::fabs(d.x), std::fabs(d.y)) < cellPixels * kSwipeShare) return;
  swiped_ = true;
  Cell from = *pressCell_;
  // Screen y grows upwards, board rows downwards.
  Cell to = std::fabs(d.x) >= std::fabs(d.y) ? Cell{from.x + (d.x > 0 ? 1 : -1), from.y}
                                              : Cell{from.x, from.y + (d.y > 0 ? -1 : 1)};
  selected_.reset();
  boardView->Select(std::nullopt);
  RequestSwap(from, to);
}

void PuzzleMatchGame::PointerUp(Vec2) {
  std::optional<Cell> tapped = pressCell_;
  pressCell_.reset();
  if (swiped_ || !tapped || !boardView || busy_ || over_) return;
  if (selected_ && AreNeighbours(*selected_, *tapped)) {
    Cell from = *selected_;
    selected_.reset();
    boardView->Select(std::nullopt);
    RequestSwap(from, *tapped);
    return;
  }
  selected_ = selected_ == tapped ? std::nullopt : tapped;
  boardView->Select(selected_);
  if (selected_) PlaySound::Play("button_click");
}

bool PuzzleMatchGame::RequestSwap(Cell a, Cell b) {
  if (!loaded_ || over_ || busy_ || !AreNeighbours(a, b) || board_.IsHole(a) || board_.IsHole(b)) return false;
  // The challenge's clock has run out: the result shows in this frame's update.
  if (challenge_ && timeLeft_ <= 0) return false;
  busy_ = true;
  idle_ = 0;
  if (hintShown_ && boardView) boardView->HideHint();
  hintShown_ = false;
  StartCoroutine(PlayMove(a, b));
  return true;
}

Routine PuzzleMatchGame::PlayMove(Cell a, Cell b) {
  SwapResult swap = TrySwap(board_, a, b);
  if (swap.kind == SwapKind::Invalid) {
    busy_ = false;
    co_return;
  }
  sounds::Play(sounds::kSwap);
  float t = boardView ? boardView->AnimateSwap(a, b, !swap.played()) : 0;
  if (!swap.played()) {
    sounds::Play(sounds::kSwingBack);
    co_await WaitForSeconds{t};
    busy_ = false;
    co_return;
  }
  co_await WaitForSeconds{t};
  run_.UseMove();
  TakeLife();
  RefreshHud();
  ClearPlan plan = swap.plan;
  Rng& rng = Engine::Current().rng();
  for (int chain = 1; !plan.empty(); ++chain) {
    CascadeStep step = ApplyStep(board_, plan, chain, level_.colors, rng);
    Count(step);
    float d = boardView ? boardView->AnimateStep(step, board_) : 0;
    co_await WaitForSeconds{d};
    plan = PlanFromMatches(FindMatches(board_));
  }
  if (!HasMove(board_)) {
    Shuffle(board_, level_.colors, rng);
    sounds::Play(sounds::kShuffle);
    Toast("没有可消除的了，重新洗牌");
    float d = boardView ? boardView->AnimateShuffle(board_) : 0;
    co_await WaitForSeconds{d};
  }
  busy_ = false;
  idle_ = 0;
  CheckEnd();
}

void PuzzleMatchGame::TakeLife() {
  // The level's life goes with its first move and comes back with a win, so every way out
  // after that (the lose popup, the back button, closing the program) leaves the same count.
  if (challenge_ || lifeTaken_) return;
  lifeTaken_ = true;
  Lives::LoseOne();
}

void PuzzleMatchGame::Count(const CascadeStep& step) {
  run_.CountStep(step);
  sounds::Play(sounds::Match(step.chain));
  for (auto [cell, special] : step.fired) {
    if (special == Special::LineH || special == Special::LineV) sounds::Play(sounds::kLine);
    else if (special == Special::Blast) sounds::Play(sounds::kBlast);
    else sounds::Play(sounds::kColorBomb);
  }
  if (!step.created.empty()) sounds::Play(sounds::kSpecialMade);
  if (!step.iceMelted.empty()) sounds::Play(sounds::kIce);
  if (!step.cratesHit.empty()) sounds::Play(sounds::kCrate);
  if (!step.chainsBroken.empty()) sounds::Play(sounds::kChain);
  if (!step.ingredientsOut.empty()) sounds::Play(sounds::kIngredient);
  if (step.chain >= 3) Toast(step.chain >= 5 ? "太棒了！连消 x" + std::to_string(step.chain) : "连消 x" + std::to_string(step.chain));
  RefreshHud();
}

void PuzzleMatchGame::RefreshHud() {
  if (scoreText) scoreText->text = FormatThousands(run_.score());
  if (movesText) {
    std::string value = challenge_ ? Clock(timeLeft_) : std::to_string(run_.movesLeft());
    bool changed = movesText->text != value;
    movesText->text = value;
    // The last moves and seconds stand out: red (the coral the counter had was too close to
    // tell apart) and a beat at each change. A won level spending its moves as a bonus is no
    // hurry.
    bool hurry = challenge_ ? timeLeft_ <= 10 : run_.movesLeft() <= 3 && !run_.GoalsMet();
    movesText->color = hurry ? palette::kDanger : palette::kSecondaryButton;
    if (hurry && changed) {
      KillTweensOf(movesText->transform(), true);
      movesText->transform()->SetLocalScale({1.3f, 1.3f, 1});
      DOScale(movesText->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
    }
  }
  if (scoreBarFill) {
    float fill = challenge_ ? (level_.timeLimit > 0 ? timeLeft_ / level_.timeLimit : 0)
                            : (level_.stars[2] > 0 ? static_cast<float>(run_.score()) / static_cast<float>(level_.stars[2]) : 0);
    scoreBarFill->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  }
  // The star marks sit on the bar at their scores and light up once reached; close scores
  // would stack them, so each keeps a mark's width from the next (the last stays at the end).
  if (challenge_ || level_.stars[2] <= 0) {
    for (UiImage* star : barStars)
      if (star) star->gameObject()->SetActive(false);
  } else {
    float width = scoreBarFill ? scoreBarFill->rectTransform()->size().x + 8 : 360;
    float at[3];
    for (int i = 0; i < 3; ++i) at[i] = width * static_cast<float>(level_.stars[i]) / static_cast<float>(level_.stars[2]);
    for (int i = 1; i >= 0; --i) at[i] = std::min(at[i], at[i + 1] - kStarMarkGap);
    for (int i = 0; i < 3; ++i) {
      UiImage* star = barStars[i];
      if (!star) continue;
      star->gameObject()->SetActive(true);
      star->rectTransform()->SetAnchoredPosition({at[i], 0});
      bool lit = run_.score() >= level_.stars[i];
      star->sprite = lit ? ui::IconSprite(Icon::Star) : ui::IconSprite(Icon::Star, palette::kDisabled);
    }
  }
  int slot = 0;
  auto show = [&](Sprite icon, const std::string& text) {
    if (slot >= kGoalSlots) return;
    if (goalItems[slot]) goalItems[slot]->SetActive(true);
    if (goalIcons[slot]) goalIcons[slot]->sprite = icon;
    if (goalTexts[slot]) goalTexts[slot]->text = text;
    ++slot;
  };
  auto left = [](int n) { return n > 0 ? std::to_string(n) : std::string("完成"); };
  if (!challenge_) {
    for (size_t i = 0; i < level_.collect.size(); ++i)
      show(art::PieceSprite({static_cast<int8_t>(level_.collect[i].color), Special::None}), left(run_.CollectLeft(i)));
    if (level_.clearIce) show(art::IceSprite(1), left(run_.iceLeft()));
    if (level_.clearCrates) show(art::CrateSprite(1), left(run_.cratesLeft()));
    if (level_.clearChains) show(art::ChainSprite(), left(run_.chainsLeft()));
    if (level_.ingredients > 0) show(art::PieceSprite({kIngredient, Special::None}), left(run_.IngredientsLeft()));
    if (level_.scoreGoal > 0) show(ui::IconSprite(Icon::Trophy), left(std::max(0, level_.scoreGoal - run_.score())));
  } else {
    show(ui::IconSprite(Icon::Trophy), FormatThousands(PlayerPrefs::GetInt(kBestKey, 0, kCountRange)));
  }
  for (; slot < kGoalSlots; ++slot)
    if (goalItems[slot]) goalItems[slot]->SetActive(false);
}

void PuzzleMatchGame::Toast(const std::string& text) {
  if (!toastText || !toastBack || text.empty()) return;
  toastText->text = text;
  KillTweensOf(toastText);
  KillTweensOf(toastBack);
  KillTweensOf(toastBack->transform());
  toastText->color.a = 1;
  toastBack->color.a = 0.8f;
  toastBack->transform()->SetLocalScale({0.7f, 0.7f, 1});
  DOScale(toastBack->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
  DOFade(toastText, 0, 0.4f).SetDelay(1.4f);
  DOFade(toastBack, 0, 0.4f).SetDelay(1.4f);
}

void PuzzleMatchGame::CheckEnd() {
  if (over_ || challenge_) return;
  if (run_.GoalsMet()) Win();
  else if (run_.OutOfMoves()) Lose();
}

void PuzzleMatchGame::Win() {
  over_ = true;
  int bonus = run_.AwardMovesLeft();
  if (bonus > 0) Toast("剩余步数奖励 +" + std::to_string(bonus));
  RefreshHud();
  int stars = run_.Stars();
  RecordStars(levelNum_, stars);
  AdvancePast(levelNum_);
  if (lifeTaken_) Lives::GiveBack();
  int reward = stars * kCoinsPerStar;
  CoinsSystem::Instance().BuyCoins(reward);
  sounds::Play(sounds::kWin);
  Log("puzzle_match: level " + std::to_string(levelNum_) + " won with " + std::to_string(stars) + " stars");
  int score = run_.score();
  auto open = [this, stars, score, reward] {
    OpenPopup<PuzzleMatchWinPopup>(kWinPopup, [stars, score, reward](PuzzleMatchWinPopup* p) {
      p->Show(stars, score, reward, false, 0);
    }, true);
  };
  // The moves left turn into points first, where the player can see them, then the result.
  if (bonus > 0) DOVirtual::DelayedCall(this, kBonusShowTime, open);
  else open();
}

void PuzzleMatchGame::Lose() {
  over_ = true;
  sounds::Play(sounds::kLose);
  Log("puzzle_match: level " + std::to_string(levelNum_) + " out of moves");
  Ref<PuzzleMatchGame> self(this);
  std::string goals = GoalsLeftText();
  OpenPopup<PuzzleMatchLosePopup>(kLosePopup, [self, goals](PuzzleMatchLosePopup* p) {
    if (p->goalText) p->goalText->text = goals;
    p->onMovesBought = [self] {
      PuzzleMatchGame* game = self.Get();
      if (!game) return;
      game->run_.AddMoves(kExtraMoves);
      game->over_ = false;
      game->RefreshHud();
    };
    p->onRetry = [self] {
      PuzzleMatchGame* game = self.Get();
      return !game || game->LeaveAfterLoss(true);
    };
    p->onGiveUp = [self] { if (PuzzleMatchGame* game = self.Get()) game->LeaveAfterLoss(false); };
  }, true);
}

std::string PuzzleMatchGame::GoalsLeftText() const {
  std::string text = "还差：";
  bool first = true;
  auto add = [&](const std::string& part) {
    text += (first ? "" : "，") + part;
    first = false;
  };
  static const char* kNames[kMaxColors] = {"红色", "橙色", "黄色", "绿色", "蓝色", "紫色"};
  for (size_t i = 0; i < level_.collect.size(); ++i)
    if (int n = run_.CollectLeft(i); n > 0) add(std::to_string(n) + " 个" + kNames[level_.collect[i].color]);
  if (level_.clearIce && run_.iceLeft() > 0) add(std::to_string(run_.iceLeft()) + " 块冰");
  if (level_.clearCrates && run_.cratesLeft() > 0) add(std::to_string(run_.cratesLeft()) + " 层木箱");
  if (level_.clearChains && run_.chainsLeft() > 0) add(std::to_string(run_.chainsLeft()) + " 条锁链");
  if (run_.IngredientsLeft() > 0) add(std::to_string(run_.IngredientsLeft()) + " 个橡果");
  if (run_.score() < level_.scoreGoal) add(std::to_string(level_.scoreGoal - run_.score()) + " 分");
  return text + "\n再来 5 步就有机会过关！";
}

bool PuzzleMatchGame::LeaveAfterLoss(bool retry) {
  if (!retry) {
    GoToScene(kLevelSceneName, true);
    return true;
  }
  // Another try needs a life: without one the player may buy them here and try again.
  if (Lives::Refresh() <= 0) {
    OpenPopup<Popup>("Popups/BuyLivesPopup", nullptr, true);
    return false;
  }
  GoToScene(kGameSceneName);
  return true;
}

int PuzzleMatchGame::ChallengeStars(int score) const {
  int thresholds[3];
  float minutes = level_.timeLimit / 60.0f;
  for (int i = 0; i < 3; ++i)
    thresholds[i] = level_.stars[2] > 0 ? level_.stars[i] : static_cast<int>(kChallengeStarsPerMinute[i] * minutes);
  return StarsFor(score, thresholds);
}

void PuzzleMatchGame::FinishChallenge() {
  over_ = true;
  int score = run_.score();
  int best = std::max(score, PlayerPrefs::GetInt(kBestKey, 0, kCountRange));
  if (!PlayerPrefs::HasKey(kBestKey) || best != PlayerPrefs::GetInt(kBestKey, 0, kCountRange)) PlayerPrefs::SetInt(kBestKey, best);
  int stars = ChallengeStars(score);
  int reward = static_cast<int>(static_cast<float>(stars * kCoinsPerStar) * level_.timeLimit / kLevelPlaySeconds);
  CoinsSystem::Instance().BuyCoins(reward);
  sounds::Play(stars > 0 ? sounds::kWin : sounds::kLose);
  Log("puzzle_match: challenge over with " + std::to_string(score));
  OpenPopup<PuzzleMatchWinPopup>(kWinPopup, [stars, score, reward, best](PuzzleMatchWinPopup* p) {
    p->Show(stars, score, reward, true, best);
  }, true);
}

void PuzzleMatchGame::OnBackButtonPressed() {
  // A move under way may still end the level (a win or a loss of its own): the button answers
  // once the board is still, so the two never meet and the first move cannot be fled for free.
  if (busy_) return;
  // A level under way has spent its life: the player is asked before leaving it for good.
  // Before the first move, after the end and in the challenge nothing is lost.
  if (!lifeTaken_ || over_) {
    Leave();
    return;
  }
  if (popupCount() > 0) return;
  Ref<PuzzleMatchGame> self(this);
  OpenPopup<PuzzleMatchQuitPopup>(kQuitPopup, [self](PuzzleMatchQuitPopup* p) {
    p->onLeave = [self] {
      if (PuzzleMatchGame* game = self.Get()) game->Leave();
    };
  }, true);
}

void PuzzleMatchGame::Leave() {
  if (challenge_) GoToScene(kLobbySceneName);
  else GoToScene(kLevelSceneName);
}

}  // namespace mg::puzzlematch
