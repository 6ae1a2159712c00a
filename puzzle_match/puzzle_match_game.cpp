#include "puzzle_match/puzzle_match_game.h"

#include <algorithm>
#include <cmath>

#include "host_bridge/adsdk.h"
#include "lobby/alert_popup.h"
#include "lobby/background_music.h"
#include "lobby/game_rewards.h"
#include "lobby/game_data.h"
#include "lobby/leave_question.h"
#include "lobby/level_modes.h"
#include "lobby/pause_card.h"
#include "puzzle_match/level_progress.h"
#include "puzzle_match/level_run.h"
#include "puzzle_match/lives.h"
#include "puzzle_match/match_board_view.h"
#include "puzzle_match/piece_art.h"
#include "puzzle_match/price_table.h"
#include "puzzle_match/puzzle_match_sounds.h"
#include "puzzle_match/result_popups.h"
#include "puzzle_match/scene_transitions.h"
#include "runtime/art/icons.h"
#include "runtime/engine.h"
#include "runtime/ui/ui_setters.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"
#include "lobby/play_sound.h"
#include "lobby/widgets.h"
#include "runtime/ui/canvas.h"
#include "lobby/first_play_tip.h"

namespace mg::puzzlematch {

PuzzleMatchGame* PuzzleMatchGame::Ins = nullptr;

namespace {

constexpr const char* kBestKey = LevelModes::kChallengeBestKey;
// Share of a cell the pointer must travel before a press becomes a swipe.
constexpr float kSwipeShare = 0.35f;
// Centre to centre of two star marks on the score bar: a mark's width.
constexpr float kStarMarkGap = 64;

// Rounds up, so 0.2 s left still reads as one second and zero shows when the time is really over.
std::string Clock(float seconds) {
  return Lives::FormatCountdown(static_cast<int>(std::ceil(seconds)));
}

}  // namespace

void PuzzleMatchGame::Awake() {
  Ins = this;
  sounds::AddToSoundManager();
}

void PuzzleMatchGame::OnDestroy() {
  // Cleared only by its owner: if another instance has already taken over Ins, destroying this one
  // must not wipe it.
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
  ApplyPreLevelBoosters();
  if (boardView) boardView->Build(board_);
  RefreshTools();
  if (levelText) levelText->text = challenge_ ? "挑战模式" : "第 " + std::to_string(levelNum_) + " 关";
  if (movesLabel) movesLabel->text = challenge_ ? "时间" : "步数";
  if (goalsLabel) goalsLabel->text = challenge_ ? "最高分" : "目标";
  RefreshHud();
  MaybeTeach();
  // A guided lesson already shows the swap (with its own line over the board); the tip waits for
  // a first visit without one. Low on the board: the level's message takes its top.
  if (!lesson_) ShowFirstPlayTip("tips.puzzle_match", "滑动交换相邻的两个，连成三个即可消除", std::nullopt, 0.24f);
  if (ADSDK::Ins) ADSDK::Ins->StartVideo();
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(sounds::kMusicIndex);
  Log("puzzle_match: " + LevelResource(levelNum_, challenge_) + " started");
  Toast(level_.description);
}

void PuzzleMatchGame::Update() {
  if (!loaded_ || over_) return;
  // The clock stands still while a popup (the pause) is open.
  if (challenge_ && popupCount() == 0) {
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
  if (idle_ >= kHintDelay && !hintShown_ && !lesson_ && boardView) {
    if (auto hint = FindHint(board_)) {
      boardView->ShowHint(hint->first, hint->second);
      hintShown_ = true;
    }
  }
}

void PuzzleMatchGame::PointerDown(Vec2 screen) {
  // The old press is forgotten before any check, so a refused press leaves nothing for the drag or
  // release to act on.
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
  if (armedTool_ == Booster::FreeSwap) UseFreeSwap(from, to);
  else if (!armedTool_) RequestSwap(from, to);
}

void PuzzleMatchGame::PointerUp(Vec2) {
  std::optional<Cell> tapped = pressCell_;
  pressCell_.reset();
  if (swiped_ || !tapped || !boardView || busy_ || over_) return;
  if (armedTool_ == Booster::Hammer) {
    UseHammer(*tapped);
    return;
  }
  if (selected_ && AreNeighbours(*selected_, *tapped)) {
    Cell from = *selected_;
    selected_.reset();
    boardView->Select(std::nullopt);
    if (armedTool_ == Booster::FreeSwap) UseFreeSwap(from, *tapped);
    else RequestSwap(from, *tapped);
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
  // While a swap is taught, only that swap is taken.
  if (lesson_ && !((a == lesson_->a && b == lesson_->b) || (a == lesson_->b && b == lesson_->a))) return false;
  if (lesson_) {
    lesson_.reset();
    if (boardView) boardView->HideLesson();
  }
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
  StartCoroutine(PlayCascade(swap.plan));
}

Routine PuzzleMatchGame::PlayCascade(ClearPlan plan) {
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
  RefreshTools();
  CheckEnd();
  MaybeTeach();
}

void PuzzleMatchGame::MaybeTeach() {
  // One lesson a game, in levels only, on a still board; a level's own message goes first.
  if (challenge_ || !loaded_ || over_ || busy_ || taughtThisGame_ || !boardView) return;
  std::optional<LessonMove> move = FindLesson(board_, LessonStore::Taught);
  if (!move) return;
  taughtThisGame_ = true;
  lesson_ = move;
  // Stored when shown: leaving and coming back does not teach it again.
  LessonStore::MarkTaught(*move->lesson);
  armedTool_.reset();
  selected_.reset();
  boardView->Select(std::nullopt);
  boardView->ShowLesson(move->a, move->b, move->lesson->text);
  Log(std::string("puzzle_match: teaching ") + move->lesson->name);
  RefreshTools();
}

Routine PuzzleMatchGame::PlayShuffle() {
  Shuffle(board_, level_.colors, Engine::Current().rng());
  sounds::Play(sounds::kShuffle);
  float d = boardView ? boardView->AnimateShuffle(board_) : 0;
  co_await WaitForSeconds{d};
  busy_ = false;
  idle_ = 0;
  RefreshTools();
}

void PuzzleMatchGame::ApplyPreLevelBoosters() {
  int armed = Boosters::TakeArmed();
  if (challenge_ || armed == 0) return;
  std::vector<Cell> placed;
  std::string used;
  for (Booster b : kPreLevelBoosters) {
    if (!(armed & (1 << static_cast<int>(b))) || !Boosters::Use(b)) continue;
    used += (used.empty() ? "" : "、") + std::string(Info(b).name);
    if (b == Booster::ExtraMoves) {
      run_.AddMoves(kExtraMovesBoost);
      continue;
    }
    // A special keeps its piece's colour or takes none, so no match appears and a move stays.
    std::optional<Cell> at = RandomPlainCell(placed);
    if (!at) continue;
    placed.push_back(*at);
    Piece p = board_.Get(*at);
    if (b == Booster::LinePiece) p.special = Random::Range(0, 2) == 0 ? Special::LineH : Special::LineV;
    else p = {kRainbow, Special::ColorBomb};
    board_.Set(*at, p);
  }
  if (!used.empty()) Log("puzzle_match: boosters taken into the level: " + used);
}

std::optional<Cell> PuzzleMatchGame::RandomPlainCell(const std::vector<Cell>& taken) {
  std::vector<Cell> cells;
  for (int y = 0; y < board_.height(); ++y)
    for (int x = 0; x < board_.width(); ++x) {
      Cell c{x, y};
      Piece p = board_.Get(c);
      if (!board_.IsHole(c) && p.present() && p.special == Special::None && p.color != kRainbow &&
          std::find(taken.begin(), taken.end(), c) == taken.end())
        cells.push_back(c);
    }
  if (cells.empty()) return std::nullopt;
  return cells[static_cast<size_t>(Random::Range(0, static_cast<int>(cells.size())))];
}

void PuzzleMatchGame::RefreshTools() {
  for (int i = 0; i < 3; ++i) ShowCount(toolBtns[i], kTools[i], armedTool_ == kTools[i]);
}

bool PuzzleMatchGame::ToolsAllowed() const { return loaded_ && !over_ && !busy_ && !lesson_ && popupCount() == 0; }

void PuzzleMatchGame::OnToolPressed(int i) {
  if (i < 0 || i >= 3 || !loaded_ || over_ || busy_ || lesson_) return;
  Booster b = kTools[i];
  if (armedTool_ == b) {
    armedTool_.reset();
    RefreshTools();
    return;
  }
  if (Boosters::Owned(b) <= 0) {
    Ref<PuzzleMatchGame> self(this);
    OpenBoosterShop(this, b, [self] { if (PuzzleMatchGame* game = self.Get()) game->RefreshTools(); });
    return;
  }
  armedTool_.reset();
  if (b == Booster::Shuffle) {
    UseShuffle();
    return;
  }
  armedTool_ = b;
  selected_.reset();
  if (boardView) boardView->Select(std::nullopt);
  Toast(b == Booster::Hammer ? "点一块方块，把它敲掉" : "滑动或点选相邻两块，直接交换");
  RefreshTools();
}

bool PuzzleMatchGame::UseHammer(Cell c) {
  if (!ToolsAllowed() || board_.IsHole(c)) return false;
  // Nothing it can break (an ingredient is cleared by nothing): the hammer stays in the bag.
  Piece p = board_.Get(c);
  if (!(p.present() && !p.ingredient()) && board_.Ice(c) <= 0 && board_.Crate(c) <= 0) return false;
  if (!Boosters::Use(Booster::Hammer)) return false;
  armedTool_.reset();
  busy_ = true;
  idle_ = 0;
  if (hintShown_ && boardView) boardView->HideHint();
  hintShown_ = false;
  sounds::Play(sounds::kBlast);
  ClearPlan plan;
  plan.cells.push_back(c);
  RefreshTools();
  StartCoroutine(PlayCascade(plan));
  return true;
}

bool PuzzleMatchGame::UseFreeSwap(Cell a, Cell b) {
  if (!ToolsAllowed() || !AreNeighbours(a, b) || board_.IsHole(a) || board_.IsHole(b)) return false;
  // Chained pieces and crates stay where they are, for the free swap too.
  for (Cell c : {a, b})
    if (!board_.Flows(c) || !board_.Get(c).present()) return false;
  if (!Boosters::Use(Booster::FreeSwap)) return false;
  armedTool_.reset();
  busy_ = true;
  idle_ = 0;
  if (hintShown_ && boardView) boardView->HideHint();
  hintShown_ = false;
  Piece pa = board_.Get(a);
  board_.Set(a, board_.Get(b));
  board_.Set(b, pa);
  sounds::Play(sounds::kSwap);
  float t = boardView ? boardView->AnimateSwap(a, b, false) : 0;
  RefreshTools();
  Ref<PuzzleMatchGame> self(this);
  DOVirtual::DelayedCall(this, t, [self, a, b] {
    PuzzleMatchGame* game = self.Get();
    if (!game) return;
    game->StartCoroutine(game->PlayCascade(PlanFromMatches(FindMatches(game->board_, {a, b}))));
  });
  return true;
}

bool PuzzleMatchGame::UseShuffle() {
  if (!ToolsAllowed() || !Boosters::Use(Booster::Shuffle)) return false;
  busy_ = true;
  idle_ = 0;
  if (hintShown_ && boardView) boardView->HideHint();
  hintShown_ = false;
  RefreshTools();
  StartCoroutine(PlayShuffle());
  return true;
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
  if (step.chain >= 3) ShowChainToast(step.chain);
  FlyToGoals(step);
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
    movesText->color = hurry ? palette::kDangerDeep : palette::kTextBlue;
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

void PuzzleMatchGame::ShowChainToast(int chain) {
  Toast(chain >= 5 ? "太棒了！连消 x" + std::to_string(chain) : "连消 x" + std::to_string(chain));
}

void PuzzleMatchGame::Toast(const std::string& text) {
  if (!toastText || !toastBack || text.empty()) return;
  toastText->text = text;
  KillTweensOf(toastText);
  KillTweensOf(toastBack);
  KillTweensOf(toastBack->transform());
  RectTransform* rt = toastBack->rectTransform();
  rt->SetAnchoredPosition({0, 0});
  // The clock runs in the challenge: a message over the middle rows would hide the play, so
  // there it shows above the board.
  if (challenge_ && boardView) {
    Rect board = boardView->boardRect();
    Rect toast = rt->WorldRect();
    Vec3 p = rt->position();
    rt->SetPosition({p.x, board.y + board.height + toast.height * 0.5f, p.z});
  }
  toastText->color.a = 1;
  toastBack->color.a = 0.8f;
  toastBack->transform()->SetLocalScale({0.7f, 0.7f, 1});
  DOScale(toastBack->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
  DOFade(toastText, 0, 0.4f).SetDelay(1.4f);
  DOFade(toastBack, 0, 0.4f).SetDelay(1.4f);
}

void PuzzleMatchGame::FlyToGoals(const CascadeStep& step) {
  if (challenge_ || !boardView || !canvas) return;
  constexpr int kMaxFlyers = 8;
  int flown = 0;
  for (const Cleared& c : step.cleared) {
    if (c.piece.special != Special::None) continue;
    // The collect goals hold the first counters, in their order.
    for (size_t i = 0; i < level_.collect.size() && i < static_cast<size_t>(kGoalSlots); ++i) {
      UiImage* icon = goalIcons[i];
      if (c.piece.color != level_.collect[i].color || !icon || flown >= kMaxFlyers) continue;
      float delay = 0.04f * static_cast<float>(flown++);
      float side = boardView->cellSize() * 0.8f;
      UiImage* fly = ui::MakeImage(canvas->transform(), "goalFlyer", {.rect = ui::At({0, 0}, {side, side}),
                                                                      .sprite = art::PieceSprite({c.piece.color, Special::None})});
      Vec2 from = boardView->CellScreenCentre(c.cell);
      Vec2 to = icon->rectTransform()->WorldRect().Center();
      fly->transform()->SetPosition({from.x, from.y, 0});
      DOMove(fly->transform(), {to.x, to.y, 0}, 0.45f).SetEase(Ease::InCubic).SetDelay(delay);
      DOScale(fly->transform(), 0.6f, 0.45f).SetDelay(delay);
      Destroy(fly->gameObject(), 0.47f + delay);
      DOVirtual::DelayedCall(icon, 0.45f + delay, [icon] {
        KillTweensOf(icon->transform(), true);
        icon->transform()->SetLocalScale({1.25f, 1.25f, 1});
        DOScale(icon->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack);
      });
    }
  }
}

void PuzzleMatchGame::OnPauseButtonPressed() {
  if (!loaded_ || over_ || popupCount() > 0) return;
  Ref<PuzzleMatchGame> self(this);
  // Resuming needs nothing of its own: the clock runs again once no popup is open.
  OpenPopup<PauseCard>(PauseCard::kPath, [self, challenge = challenge_](PauseCard* card) {
    // A level's way home is its map.
    if (!challenge) ui::SetText(card->homeLabel, "返回地图");
    // Both ways out leave as a loss does: the life the first move took stays spent, and
    // another try of a level needs a life of its own.
    card->onRestart = [self, challenge] {
      if (challenge) GoToScene(kGameSceneName);
      else if (PuzzleMatchGame* game = self.Get()) game->LeaveAfterLoss(true);
    };
    card->onHome = [self] {
      if (PuzzleMatchGame* game = self.Get()) game->Leave();
    };
  }, true);
}

void PuzzleMatchGame::CheckEnd() {
  if (over_ || challenge_) return;
  // Goals are tested before moves, so a last move that meets them wins.
  if (run_.GoalsMet()) Win();
  else if (run_.OutOfMoves()) Lose();
}

void PuzzleMatchGame::Win() {
  over_ = true;
  armedTool_.reset();
  // The whole finale is played out now: the result, and what is stored, do not wait for the
  // show, and a skipped show ends where a watched one would.
  finale_ = PlayFinale(board_, run_.movesLeft(), level_.colors, Engine::Current().rng());
  finaleCounted_ = 0;
  LevelRun result = run_;
  for (const FinaleShot& shot : finale_)
    for (const FinaleStep& s : shot.steps) result.CountStep(s.step);
  winStars_ = result.Stars();
  finalScore_ = result.score();
  RecordStars(levelNum_, winStars_);
  AdvancePast(levelNum_);
  if (lifeTaken_) Lives::GiveBack();
  winReward_ = rewards::Pay(winStars_ * rewards::kMatch3CoinsPerStar);
  sounds::Play(sounds::kWin);
  Log("puzzle_match: level " + std::to_string(levelNum_) + " won with " + std::to_string(winStars_) + " stars");
  if (finale_.empty()) {
    EndFinale();
    return;
  }
  inFinale_ = true;
  if (finaleSkip) finaleSkip->SetActive(true);
  Toast("步数奖励！点击屏幕跳过");
  StartCoroutine(PlayFinaleShow());
}

Routine PuzzleMatchGame::PlayFinaleShow() {
  for (const FinaleShot& shot : finale_) {
    if (!inFinale_) co_return;
    if (shot.madeForMove) {
      run_.UseMove();
      RefreshHud();
      if (boardView) boardView->Replace(shot.at, shot.piece);
      sounds::Play(sounds::kSpecialMade);
      co_await WaitForSeconds{kFinaleShotDelay};
      if (!inFinale_) co_return;
    }
    for (const FinaleStep& s : shot.steps) {
      ++finaleCounted_;
      Count(s.step);
      float d = boardView ? boardView->AnimateStep(s.step, s.after) : 0;
      co_await WaitForSeconds{d};
      if (!inFinale_) co_return;
    }
  }
  EndFinale();
}

void PuzzleMatchGame::SkipFinale() {
  if (!inFinale_) return;
  size_t index = 0;
  for (const FinaleShot& shot : finale_)
    for (const FinaleStep& s : shot.steps)
      if (index++ >= finaleCounted_) run_.CountStep(s.step);
  finaleCounted_ = index;
  if (boardView) boardView->Build(board_);
  EndFinale();
}

void PuzzleMatchGame::EndFinale() {
  inFinale_ = false;
  if (finaleSkip) finaleSkip->SetActive(false);
  while (run_.movesLeft() > 0) run_.UseMove();
  RefreshHud();
  int stars = winStars_, score = run_.score(), reward = winReward_;
  OpenPopup<PuzzleMatchWinPopup>(kWinPopup, [stars, score, reward](PuzzleMatchWinPopup* p) {
    p->Show(stars, score, reward, false, 0);
  }, true);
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
  int reward = rewards::Pay(static_cast<int>(static_cast<float>(stars * rewards::kMatch3CoinsPerStar) * level_.timeLimit /
                                             rewards::kMatch3LevelSeconds));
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
  if (challenge_) {
    // A round with points on the board asks first; the question is this scene's popup, so the
    // clock stands still while it is up. Before the first match and after the end nothing is lost.
    if (over_ || run_.score() == 0) {
      Leave();
      return;
    }
    if (popupCount() > 0) return;
    AskBeforeLeaving(*this, kRunLostText, [] { GoToScene(kLobbySceneName); });
    return;
  }
  // A level under way has spent its life: the player is asked before leaving it for good.
  // Before the first move and after the end nothing is lost.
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
