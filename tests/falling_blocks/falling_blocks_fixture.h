#pragma once
// An engine with tweens, input and a silent audio device, and builders for the falling-blocks
// objects: the board core (event bus, model with row masks, container, game manager, view,
// controller) without the screen, settled blocks written straight into the grid, shapes.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "falling_blocks/eluosi_block_controller.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/eluosi_block_ui_manager.h"
#include "falling_blocks/eluosi_block_view.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "falling_blocks/falling_blocks_shapes.h"
#include "falling_blocks/shape_templates.h"
#include "falling_blocks/vector3_extension.h"
#include "runtime/audio/audio_install.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tween_system.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {

using Cells = std::set<std::pair<int, int>>;

class FallingBlocksTest : public EngineTest {
 protected:
  // A power of two, so timers add up exactly.
  static constexpr float kFrame = 1.0f / 64;

  void SetUp() override {
    InstallTweens(engine);
    input = InstallInput(engine);
    InstallAudio(engine);
    ELuoSiBlockUIManager::sPanelStack().Clear();
  }

  // The core as the scene makes it, after its first frame (which starts a game), then held:
  // tests start play themselves.
  void BuildCore(int scoreStep = 5000) {
    {
      Engine::BuildScope scope;
      MakeCore(scoreStep);
    }
    UseShapeTemplates();
    Step();
    gm->PauseGame();
    model->RefreshGame();
    Step();
  }
  void MakeCore(int scoreStep) {
    bus = GameObject::Create("EventManager")->AddComponent<ELuoSiBlockEventManager>();
    GameObject* modelObj = GameObject::Create("Model");
    modelObj->tag = "Model";
    model = modelObj->AddComponent<ELuoSiBlockModel>();
    model->scoreStep = scoreStep;
    GameObject* masks = GameObject::Create("mapMaskGameObject", modelObj->transform());
    for (int row = 0; row < ELuoSiBlockModel::kMaxRows; ++row) {
      GameObject* mask = GameObject::Create("mask" + std::to_string(row), masks->transform());
      mask->AddComponent<SpriteRenderer>()->color = Color::White().WithAlpha(0);
    }
    model->mapMaskGameObject = masks;
    GameObject* containerObj = GameObject::Create("blockContainer");
    containerObj->transform()->SetPosition({4, 20, 0});
    container = containerObj->transform();
    gm = GameObject::Create("GameManager")->AddComponent<ELuoSiBlockGameManager>();
    gm->blockContainer = container;
    GameObject* viewObj = GameObject::Create("View");
    viewObj->tag = "View";
    view = viewObj->AddComponent<ELuoSiBlockView>();
    controller = GameObject::Create("Controller")->AddComponent<ELuoSiBlockController>();
    settled = GameObject::Create("Settled")->transform();
  }

  // Every shape template registered and drawn from, as in the scene.
  void UseShapeTemplates() {
    gm->shapes = RegisterShapeTemplates(engine);
  }

  // Settled blocks written straight into the grid, without a landing.
  void Put(const Cells& cells) {
    for (auto [c, r] : cells) {
      GameObject* block = GameObject::Create("b", settled);
      block->tag = "Block";
      block->transform()->SetPosition({static_cast<float>(c), static_cast<float>(r), 0});
      model->mMap[c][r] = block;
    }
  }
  // Row `row` filled except the given columns.
  void FillRow(int row, const std::set<int>& gaps = {}) {
    Cells cells;
    for (int c = 0; c < ELuoSiBlockModel::kMaxColumns; ++c)
      if (!gaps.count(c)) cells.insert({c, row});
    Put(cells);
  }

  // A bare shape (blocks only, no behaviour) with blocks at world positions.
  Transform* Blocks(const std::vector<Vec3>& positions) {
    Transform* root = GameObject::Create("shape")->transform();
    for (Vec3 p : positions) {
      GameObject* block = GameObject::Create("block", root);
      block->tag = "Block";
      block->transform()->SetPosition(p);
    }
    return root;
  }
  Transform* Blocks(const Cells& cells) {
    std::vector<Vec3> positions;
    for (auto [c, r] : cells) positions.push_back({static_cast<float>(c), static_cast<float>(r), 0});
    return Blocks(positions);
  }

  // A falling shape of the named template with its root at `root` under the container,
  // running (unpaused) unless told otherwise.
  ELuoSiBlockShape* Shape(const std::string& name, Vec2i root, bool running = true) {
    const ELuoSiBlockShapeData* data = nullptr;
    for (const ELuoSiBlockShapeData& d : ELuoSiBlockShapeTemplates())
      if (d.name == name) data = &d;
    GameObject* obj = nullptr;
    {
      Engine::BuildScope scope;
      obj = BuildShapeObject(*data, container);
    }
    obj->transform()->SetPosition({static_cast<float>(root.x), static_cast<float>(root.y), 0});
    auto* shape = obj->GetComponent<ELuoSiBlockShape>();
    shape->mIsPause = !running;
    return shape;
  }

  static Cells CellsOf(const Transform* shape) {
    Cells cells;
    for (Transform* block : ELuoSiBlockModel::BlocksOf(shape)) {
      Vec2i c = CellOf(block->position());
      cells.insert({c.x, c.y});
    }
    return cells;
  }
  Cells Occupied() const {
    Cells cells;
    for (int c = 0; c < ELuoSiBlockModel::kMaxColumns; ++c)
      for (int r = 0; r < ELuoSiBlockModel::kMaxRows; ++r)
        if (model->IsOccupied(c, r)) cells.insert({c, r});
    return cells;
  }

  // Counts the firings of an event.
  int* Count(ELuoSiBlockUIEvent event) {
    counters.push_back(std::make_unique<int>(0));
    int* n = counters.back().get();
    bus->Listen(event, [n](const std::any&) { ++*n; });
    return n;
  }

  void Key(KeyCode key, InputEvent::Kind kind = InputEvent::Kind::KeyDown) { input->Queue(InputEvent::Key(kind, key)); }
  void Step(int frames = 1) { Frames(frames, kFrame); }
  // The game's own scene, as the lobby opens it, after its first frame.
  void LoadGameScene() {
    InstallFallingBlocks(engine);
    engine.LoadScene(kFallingBlocksScene);
    Step();
  }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

  InputSystem* input = nullptr;
  ELuoSiBlockEventManager* bus = nullptr;
  ELuoSiBlockModel* model = nullptr;
  ELuoSiBlockGameManager* gm = nullptr;
  ELuoSiBlockView* view = nullptr;
  ELuoSiBlockController* controller = nullptr;
  Transform* container = nullptr;
  Transform* settled = nullptr;
  std::vector<std::unique_ptr<int>> counters;
};

}  // namespace mg::test
