#pragma once
// The tile-match scene on an engine with tweens, input and a silent audio device, played from
// a stage file written for the test. Stages are drawn as text, top row first, one string per
// row of a layer; '#' is a tile, anything else an empty cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_bridge/adsdk.h"
#include "host_bridge/host_service.h"
#include "lobby/coins_system.h"
#include "runtime/audio/audio_install.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input_system.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "tests/runtime/engine_fixture.h"
#include "tile_match/install_tile_match.h"
#include "tile_match/miru_item.h"
#include "tile_match/miru_map.h"
#include "tile_match/miru_ui_manager.h"
#include "tile_match/rules/miru_stage.h"
#include "tile_match/tile_match_scene.h"

namespace mg::test {

using LayerRows = std::vector<std::string>;

inline MiruLayer LayerFromRows(int id, const LayerRows& rows) {
  MiruLayer layer;
  layer.id = id;
  layer.height = static_cast<int>(rows.size());
  layer.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  layer.data.assign(static_cast<size_t>(layer.width * layer.height), 0);
  for (int r = 0; r < layer.height; ++r) {
    int row = layer.height - 1 - r;
    for (int col = 0; col < layer.width && col < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++col)
      if (rows[static_cast<size_t>(r)][static_cast<size_t>(col)] == '#')
        layer.data[static_cast<size_t>(row * layer.width + col)] = 1;
  }
  return layer;
}

inline MiruStage StageFromRows(const std::vector<LayerRows>& layers, int number = 1) {
  MiruStage stage;
  stage.stage = number;
  for (size_t i = 0; i < layers.size(); ++i) stage.layers.push_back(LayerFromRows(static_cast<int>(i) + 1, layers[i]));
  return stage;
}

class TileMatchTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 64;

  void SetUp() override {
    InstallTweens(engine);
    InstallUiControls(engine);
    InstallAudio(engine);
    input = engine.GetSystem<InputSystem>();
    InstallTileMatch(engine);
  }

  void WriteStages(const std::vector<MiruStage>& stages) { WriteStageText(mg::WriteStages(stages)); }
  void WriteStageText(const std::string& text) {
    std::filesystem::create_directories(dir.path() / "assets");
    WriteRaw(dir.path() / "assets" / "KORVMaps.json", text);
  }

  // Loads the scene with the stages written before; the first frame starts the game.
  void Open() {
    engine.LoadScene(kTileMatchScene);
    map = MIRUMap::Ins;
    ui = MIRUUIManager::Ins;
    ASSERT_TRUE(map && ui);
    map->onBadStage = [this](const std::string& why) { badStage.push_back(why); };
    Step();
    Canvas::RefreshAll();
  }

  void Step(int frames = 1) { Frames(frames, kFrame); }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

  GameObject* Tile(int id, int col, int row) {
    return GameObject::Find("item_" + std::to_string(id) + "_" + std::to_string(col) + "_" + std::to_string(row));
  }
  MIRUItem* Item(int id, int col, int row) {
    GameObject* obj = Tile(id, col, row);
    return obj ? obj->GetComponent<MIRUItem>() : nullptr;
  }
  bool Clickable(int id, int col, int row) {
    GameObject* obj = Tile(id, col, row);
    Button* b = obj ? obj->GetComponent<Button>() : nullptr;
    return b && b->IsInteractable();
  }
  // Colours set by the test instead of the deal, in the order given.
  void Paint(const std::vector<std::pair<MIRUItem*, MiruType>>& tiles) {
    for (auto [item, type] : tiles) item->Init(item->x, item->y, item->layer, type);
  }

  // A press and release on the centre of the object's rect, as a finger does.
  void Tap(GameObject* obj) {
    auto* rt = GetRectTransform(obj->transform());
    ASSERT_TRUE(rt);
    Rect r = rt->WorldRect();
    Vec2 topLeft{r.x + r.width / 2, static_cast<float>(engine.screenSize().y) - (r.y + r.height / 2)};
    input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, topLeft));
    Step();
    input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, topLeft));
    Step();
  }
  // Taps the tile and lets it land in the tray.
  void Take(int id, int col, int row) {
    GameObject* obj = Tile(id, col, row);
    ASSERT_TRUE(obj) << "no tile " << id << "_" << col << "_" << row;
    Tap(obj);
    Seconds(0.5f);
  }

  // The host bridge, kept across scene loads as the game's is; it takes the host (null: none).
  ADSDK* AddBridge(HostService* host) {
    GameObject* bridge = GameObject::Create("ADSDK");
    auto* sdk = bridge->AddComponent<ADSDK>();
    sdk->SetHostService(std::unique_ptr<HostService>(host));
    DontDestroyOnLoad(bridge);
    return sdk;
  }

  int Played(const std::string& path) {
    int n = 0;
    for (const auto& play : engine.GetSystem<AudioSystem>()->playLog()) n += play.clipPath == path ? 1 : 0;
    return n;
  }
  std::vector<GameObject*> Tray() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& ref : map->targetList) out.push_back(ref.Get());
    return out;
  }

  InputSystem* input = nullptr;
  MIRUMap* map = nullptr;
  MIRUUIManager* ui = nullptr;
  std::vector<std::string> badStage;
};

}  // namespace mg::test
