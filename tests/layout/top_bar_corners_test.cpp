// Every game keeps its way home in the top left corner of the game's screen and its pause
// button, where it has one, in the top right and in one colour, at every window shape: a player
// who learned one game finds them in the next, also when a wide window shows the game in a
// portrait column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "lobby/game_data.h"
#include "lobby/lobby_extensions.h"
#include "runtime/art/image.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "layout/screen_options.h"
#include "util/temp_dir.h"

namespace mg {
inline void PrintTo(Vec2i v, std::ostream* os) { *os << v.x << "x" << v.y; }
}  // namespace mg

namespace mg::test {
namespace {

struct TopBarCase {
  const char* name;
  const char* scene;
  const char* home;
  const char* pause = nullptr;
  const char* steps = "";
  void (*prepare)() = nullptr;  // before the scene loads
  // The boxes of the bar between the corner buttons, which must keep clear of each other and
  // of the buttons (the layout check judges controls and texts, not the boxes behind them).
  std::vector<const char*> boxes = {};
};

void PrintTo(const TopBarCase& c, std::ostream* os) { *os << c.name; }

void LevelMode() { GameData::gameModel = GameModel::levelModel; }
void ChallengeMode() { GameData::gameModel = GameModel::timeLessModel; }

const TopBarCase kCases[] = {
    {.name = "BoxPushing", .scene = "Lobby", .home = "backMenuBtn", .steps = "click pushBoxModelBtn\nwait 2.5\n"},
    {.name = "FallingBlocks", .scene = "FallingBlocks", .home = "FallingBlocksCanvas/scoreInfopanel/lobbyButton",
     .pause = "FallingBlocksCanvas/scoreInfopanel/pauseButton"},
    {.name = "BrickBallHome", .scene = "BrickBall", .home = "lobbyBtn"},
    {.name = "BrickBallPlay", .scene = "Tamble/Scenes/WUBPlayGame", .home = "CtrUI/safeArea/topBar/btnHome",
     .pause = "CtrUI/safeArea/topBar/pauseBtn"},
    {.name = "Puzzle1010", .scene = "Puzzle1010", .home = "Puzzle1010Canvas/topBar/homeBtn",
     .boxes = {"Puzzle1010Canvas/topBar/maxScoreBox"}},
    {.name = "FruitMerge", .scene = "FruitMerge", .home = "UI/Canvas/UIGamePanel/HomeButton", .pause = "UI/Canvas/UIGamePanel/PauseButton",
     .boxes = {"UI/Canvas/UIGamePanel/NextImage", "UI/Canvas/UIGamePanel/ScoreImage", "UI/Canvas/UIGamePanel/BestImage"}},
    {.name = "TileMatch", .scene = "TileMatch", .home = "TileMatchCanvas/TopBar/lobbyBtn"},
    {.name = "PuzzleMatchMap", .scene = "LevelScene", .home = "LevelCanvas/topBar/backBtn"},
    {.name = "PuzzleMatchLevel", .scene = "GameScene", .home = "GameCanvas/hud/backBtn", .pause = "GameCanvas/hud/pauseBtn",
     .prepare = LevelMode, .boxes = {"GameCanvas/hud/scoreCard", "GameCanvas/hud/scoreBar", "GameCanvas/hud/movesCard"}},
    {.name = "PuzzleMatchChallenge", .scene = "GameScene", .home = "GameCanvas/hud/backBtn", .pause = "GameCanvas/hud/pauseBtn",
     .prepare = ChallengeMode},
};

const Vec2i kWindows[] = {{540, 960},  {720, 1280}, {1080, 1920}, {540, 1170}, {1080, 2400},
                          {768, 1024}, {960, 540},  {800, 800},   {390, 844},  {1280, 800}};

// How far from the screen's side and top a corner button may stand, as parts of the screen.
constexpr float kSideGap = 0.08f;
constexpr float kTopGap = 0.1f;

enum class Side { Left, Right };

// Why the control at path does not stand in the top corner on that side; empty when it does.
std::string OffCorner(const std::string& path, Side side, Vec2i screen) {
  std::string why;
  GameObject* obj = ScriptRunner::FindObject(path, &why);
  auto* rt = obj ? dynamic_cast<RectTransform*>(obj->transform()) : nullptr;
  if (!rt || !obj->activeInHierarchy()) return path + (obj ? " is not shown on a canvas" : ": " + why);
  const Rect r = rt->WorldRect();  // pixels of the game's screen, from its bottom left
  const float sideGap = side == Side::Left ? r.x : screen.x - (r.x + r.width);
  const float topGap = screen.y - (r.y + r.height);
  std::ostringstream out;
  if (sideGap > kSideGap * screen.x || sideGap < 0)
    out << path << " stands " << sideGap << " px from the " << (side == Side::Left ? "left" : "right") << " side. ";
  if (topGap > kTopGap * screen.y || topGap < 0) out << path << " stands " << topGap << " px below the top.";
  return out.str();
}

// Opens the game's screen at the window shape as a player finds it, past its first-play tip,
// and hands it to judge.
template <class Judge>
void OnScreen(const TopBarCase& game, Vec2i window, Judge judge) {
  TempDir dir;
  SetLogToStdout(false);
  {
    AppOptions options = ScreenOptions(dir, window, game.scene);
    Engine engine(MakeEngineConfig(options, true));
    LobbyExtensions::Instance().Clear();
    InstallGame(engine, options);
    for (const char* tip : kFirstPlayTips) engine.prefs().SetInt(tip, 1);
    if (game.prepare) game.prepare();
    ASSERT_TRUE(LoadStartScene(engine, options));
    std::ostringstream out;
    ScriptRunner runner(engine, out, 60);
    InstallScriptCommands(runner);
    std::istringstream steps(std::string("frames 2\n") + game.steps + "wait 1\n");
    ASSERT_EQ(runner.Run(steps), 0) << out.str();
    Canvas::RefreshAll();
    judge(engine);
    engine.Shutdown();
  }
  LobbyExtensions::Instance().Clear();
  SetLogToStdout(true);
}

Rect ScreenRect(const std::string& path) {
  GameObject* obj = ScriptRunner::FindObject(path);
  auto* rt = obj ? dynamic_cast<RectTransform*>(obj->transform()) : nullptr;
  if (!rt || !obj->activeInHierarchy()) {
    ADD_FAILURE() << path << " is not shown on a canvas";
    return {};
  }
  return rt->WorldRect();
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class TopBarCorners : public testing::TestWithParam<std::tuple<TopBarCase, Vec2i>> {};

TEST_P(TopBarCorners, HomeStandsTopLeftAndPauseTopRight) {
  // Named without a structured binding, which a lambda may not capture.
  const TopBarCase& game = std::get<0>(GetParam());
  OnScreen(game, std::get<1>(GetParam()), [&game](Engine& engine) {
    const Vec2i screen = engine.screenSize();
    EXPECT_EQ(OffCorner(game.home, Side::Left, screen), "");
    if (game.pause) EXPECT_EQ(OffCorner(game.pause, Side::Right, screen), "");
    std::vector<const char*> bar = game.boxes;
    bar.push_back(game.home);
    if (game.pause) bar.push_back(game.pause);
    for (size_t i = 0; i < bar.size(); ++i)
      for (size_t j = i + 1; j < bar.size(); ++j)
        EXPECT_FALSE(Overlap(ScreenRect(bar[i]), ScreenRect(bar[j]))) << bar[i] << " overlaps " << bar[j];
  });
}

// The face of the button as drawn: mid-height, just inside its right end, clear of its icon.
uint32_t FaceColour(Engine& engine, const std::string& path) {
  Image shot;
  EXPECT_TRUE(GetRenderSystem(engine).RenderOffscreen(shot));
  GameObject* obj = ScriptRunner::FindObject(path);
  auto* rt = obj ? dynamic_cast<RectTransform*>(obj->transform()) : nullptr;
  if (!rt) {
    ADD_FAILURE() << path << " is not on a canvas";
    return 0;
  }
  const Rect r = rt->WorldRect();
  const int x = static_cast<int>(r.x + r.width - std::max(4.0f, r.width * 0.05f));
  const int y = shot.height - 1 - static_cast<int>(r.y + r.height * 0.5f);
  return shot.Contains(x, y) ? shot.At(x, y) : 0;
}

TEST(TopBarPause, EveryGameWearsOneColourForPause) {
  const TopBarCase* first = nullptr;
  uint32_t firstFace = 0;
  for (const TopBarCase& game : kCases) {
    if (!game.pause) continue;
    OnScreen(game, {540, 960}, [&](Engine& engine) {
      const uint32_t face = FaceColour(engine, game.pause);
      if (!first) {
        first = &game;
        firstFace = face;
        return;
      }
      // Button heights differ, so the face's shading may move a few steps.
      const int distance = std::max({std::abs(RedOf(face) - RedOf(firstFace)), std::abs(GreenOf(face) - GreenOf(firstFace)),
                                     std::abs(BlueOf(face) - BlueOf(firstFace))});
      EXPECT_LE(distance, 16) << game.name << "'s pause is #" << std::hex << (face >> 8) << ", " << first->name << "'s #"
                              << (firstFace >> 8);
    });
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TopBarCorners, testing::Combine(testing::ValuesIn(kCases), testing::ValuesIn(kWindows)),
                         [](const testing::TestParamInfo<TopBarCorners::ParamType>& p) {
                           const Vec2i w = std::get<1>(p.param);
                           return std::string(std::get<0>(p.param).name) + "_" + std::to_string(w.x) + "x" +
                                  std::to_string(w.y);
                         });

}  // namespace
}  // namespace mg::test
