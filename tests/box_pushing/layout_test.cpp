// Every shipped level on every window shape the collection is checked at: the
// board stays on screen, between the top bar and the controls at the bottom, so no button
// covers a wall, a box or a target.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "box_pushing/data_config.h"
#include "box_pushing/define.h"
#include "box_pushing/install_box_pushing.h"
#include "box_pushing/joystick.h"
#include "box_pushing/push_box_game.h"
#include "box_pushing/push_box_main.h"
#include "box_pushing/unit_base.h"
#include "runtime/audio/audio_install.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "util/temp_dir.h"

namespace mg::pushbox {
namespace {

// A range along one axis. It starts inverted, with bottom at the largest float and top at the
// lowest, so the first Add replaces both ends. The test uses it for y in board and for x in
// across, where bottom means the left edge and top the right edge.
struct Band {
  float bottom = std::numeric_limits<float>::max();
  float top = std::numeric_limits<float>::lowest();
  void Add(float lo, float hi) {
    bottom = std::min(bottom, lo);
    top = std::max(top, hi);
  }
};

// A WorldRect's y is its lower edge, counted upwards in pixels, so the result can be compared
// directly with the board's screen points.
Band ScreenBand(RectTransform* rect) {
  Band band;
  const Rect r = rect->WorldRect();
  band.Add(r.y, r.y + r.height);
  return band;
}

// The parameter is the screen size in pixels.
class BoxPushingLayout : public testing::TestWithParam<Vec2i> {};

TEST_P(BoxPushingLayout, RegressionControlsCoveredTheTallestBoardsAndNarrowScreensCutTheWidest) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path();  // the source tree's levels
  config.screenSize = GetParam();
  // Held in an optional so that reset() can end the engine before DataConfig is cleared.
  std::optional<Engine> engine(std::in_place, config);
  InstallTweens(*engine);
  InstallUiControls(*engine);
  InstallAudio(*engine);
  InstallBoxPushing(*engine);
  SetLogToStdout(false);
  PushBoxMain* host = BuildPushBoxMain(nullptr);
  // Without the cover a board is ready one frame after EnterLevel, so the loop needs a single
  // frame per level.
  host->loading.Reset();
  engine->RunFrame(0.02f);

  for (int id = 1; id <= Define::LEVEL_AMOUNT; ++id) {
    host->EnterLevel(id);
    engine->RunFrame(0.02f);
    PushBoxGame* game = nullptr;
    // The previous level's board can still be a child here, already marked for destruction, so
    // marked children are passed over.
    for (Transform* child : host->stageLayer->children())
      if (!child->gameObject()->IsDestroyRequested()) game = child->gameObject()->GetComponent<PushBoxGame>();
    ASSERT_TRUE(game && game->role()) << "level " << id;
    Camera* cam = DataConfig::ins().mainCamera.Get();
    Band board;
    Band across;
    // Unit positions are cell centres; half a tile on each side reaches the edges of the cell,
    // which is what a control could cover.
    const float half = Define::TILE_SIZE / 2;
    for (const Ref<UnitBase>& ref : game->unitList()) {
      const Vec3 p = ref->transform()->position();
      const Vec3 lo = cam->WorldToScreenPoint(p - Vec3(half, half, 0));
      const Vec3 hi = cam->WorldToScreenPoint(p + Vec3(half, half, 0));
      board.Add(lo.y, hi.y);
      across.Add(lo.x, hi.x);
    }
    EXPECT_GE(across.bottom, 0) << "level " << id << " is cut on the left";
    EXPECT_LE(across.top, static_cast<float>(engine->screenSize().x)) << "level " << id << " is cut on the right";
    Transform* ui = game->_uiCG->transform();
    for (const char* name : {"arrowPad/upBtn", "stickArea/stickBorder"}) {
      auto* rect = dynamic_cast<RectTransform*>(ui->Find(name));
      ASSERT_TRUE(rect) << name;
      // The control's upper edge may touch the lowest cell's lower edge but not pass it.
      EXPECT_LE(ScreenBand(rect).top, board.bottom) << "level " << id << ": " << name << " covers the board";
    }
    // The top bar is reached as the parent of the title text, and its buttons are looked up by
    // name beneath it.
    auto* title = dynamic_cast<RectTransform*>(game->titleText->transform()->parent());
    ASSERT_TRUE(title);
    EXPECT_GE(ScreenBand(title).bottom, board.top) << "level " << id << ": the top bar covers the board";
    for (const char* name : {"revokeBtn", "backMenuBtn"}) {
      const Rect r = dynamic_cast<RectTransform*>(title->Find(name))->WorldRect();
      EXPECT_TRUE(r.x >= 0 && r.x + r.width <= static_cast<float>(engine->screenSize().x)) << name << " is off the screen";
    }
  }
  // DataConfig is shared by the whole process and outlives the engine, so it is cleared for the
  // next screen size, after the engine and its objects are gone.
  engine.reset();
  DataConfig::ins().Reset();
  SetLogToStdout(true);
}

// The upright shapes run from 3:4 (600 x 800) to 9:20 (1080 x 2400), with one landscape and one
// square screen added.
INSTANTIATE_TEST_SUITE_P(Screens, BoxPushingLayout,
                         testing::Values(Vec2i{540, 960}, Vec2i{540, 1170}, Vec2i{600, 800}, Vec2i{720, 1280},
                                         Vec2i{1080, 1920}, Vec2i{1080, 2400}, Vec2i{768, 1024}, Vec2i{960, 540},
                                         Vec2i{800, 800}),
                         [](const testing::TestParamInfo<Vec2i>& p) {
                           // Gives names such as 540x960, as gtest accepts only letters, digits
                           // and underscores.
                           return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

}  // namespace
}  // namespace mg::pushbox
