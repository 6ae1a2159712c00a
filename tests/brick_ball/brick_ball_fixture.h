#pragma once
// The play scene on a headless engine with physics, tweens, input and a silent audio device,
// and helpers that drive it the way the player does: aim, fire, wait for the turn to hand back.
#include <algorithm>
#include <string>
#include <vector>

#include "brick_ball/ball.h"
#include "brick_ball/block_base.h"
#include "brick_ball/block_group.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/ctr_block.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/guide_line.h"
#include "brick_ball/install_brick_ball.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/player.h"
#include "brick_ball/ui/combo_effect.h"
#include "brick_ball/ui/ctr_home.h"
#include "brick_ball/ui/ctr_ui.h"
#include "brick_ball/ui/popup_pause.h"
#include "runtime/physics/collider2d.h"
#include "runtime/render/text_mesh.h"
#include "runtime/ui/text.h"
#include "lobby/lobby_extensions.h"
#include "runtime/audio/audio_install.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input_install.h"
#include "runtime/physics/physics_world.h"
#include "runtime/scene.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/ui_layout_system.h"
#include "tests/host_bridge/scripted_host.h"
#include "tests/runtime/engine_fixture.h"
#include "host_bridge/adsdk.h"

namespace mg::test {

using namespace mg::brickball;

class BrickBallTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    InstallTweens(engine);
    InstallUiLayout(engine);
    PhysicsWorld2D::Install(engine);
    InstallInput(engine);
    audio = InstallAudio(engine);
    PlayerPrefs::SetInt("sound_enabled", 1);
    LobbyExtensions::Instance().Clear();
    InstallBrickBall(engine);
  }

  // The play scene after its opening: the first row is out and input is open.
  void StartGame() {
    engine.LoadScene(Data::scene_play);
    Seconds(0.6f);
    ASSERT_TRUE(game()->isStart);
  }

  // The home scene after its opening.
  void OpenHome() {
    engine.LoadScene(Data::scene_home);
    Seconds(0.5f);
    ASSERT_NE(home(), nullptr);
  }

  CtrGame* game() { return CtrGame::instance(); }
  CtrHome* home() { return CtrHome::instance(); }
  CtrBlock* field() { return CtrBlock::instance(); }
  Player* player() { return Player::instance(); }
  CtrUI* ui() { return CtrUI::instance(); }
  PlayManager* state() { return PlayManager::Instance(); }

  void Step(int frames = 1) { Frames(frames, kFrame); }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

  // Aims (degrees from straight up, positive to the left) and fires as a release would.
  void Fire(float angle) {
    player()->guideLine->transform()->SetRotation(angle);
    player()->ShotBall();
  }
  // Runs until the turn has handed back (input open) or the game ended; false on time-out.
  bool RunUntilReady(float maxSeconds = 60) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      Step();
      if (!game()->IsLock() || game()->isGameOver) return true;
    }
    return false;
  }

  // The live blocks of every row, oldest row first.
  std::vector<BlockBase*> Blocks(bool numbered = true, bool addBall = true) {
    std::vector<BlockBase*> out;
    for (const Ref<BlockGroup>& row : field()->blockGroups)
      if (BlockGroup* r = row.Get())
        for (const Ref<BlockBase>& b : r->blockBases)
          if (BlockBase* block = b.Get(); block && ((block->isBall && addBall) || (!block->isBall && numbered)))
            out.push_back(block);
    return out;
  }
  // Removes the add-ball blocks without a pickup, so that kills alone can empty the field.
  void DropAddBallBlocks() {
    for (BlockBase* b : Blocks(false, true)) b->Destory();
  }
  // Kills a numbered block the way a ball's hits do.
  void Kill(BlockBase* block) {
    while (!block->isDestory) block->InDamage(nullptr);
  }

  int ActiveObjects() const {
    int n = 0;
    for (Scene* scene : engine.loadedScenes()) n += static_cast<int>(scene->objectCount());
    return n;
  }

  bool Played(const std::string& clip) const {
    const auto& log = audio->playLog();
    return std::any_of(log.begin(), log.end(), [&](const SoundPlay& p) { return p.clip == clip || p.clipPath == clip; });
  }

  // The host bridge, with a host whose answers the test gives (or none: the fixed answers).
  ScriptedHost* MakeBridge(bool withHost = true) {
    ADSDK* sdk = GameObject::Create("ADSDK")->AddComponent<ADSDK>();
    if (!withHost) return nullptr;
    auto host = std::make_unique<ScriptedHost>();
    ScriptedHost* raw = host.get();
    sdk->SetHostService(std::move(host));
    return raw;
  }
  // Answers the pending rewarded video.
  static void Watch(ScriptedHost* host, bool finished) {
    ASSERT_TRUE(host->video.has_value());
    RewardedVideoAnswers answers = *host->video;
    host->video.reset();
    answers.closed(finished);
  }

  AudioSystem* audio = nullptr;
};

}  // namespace mg::test
