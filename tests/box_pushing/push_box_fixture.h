#pragma once
// An engine with the box-pushing game installed, a temporary data folder and an assets folder
// for levels drawn as text: # wall, . target, $ box, * box on target, @ role, + role on
// target. The first line is the top row; rows are numbered upwards from 0 at the last line.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "box_pushing/data_config.h"
#include "box_pushing/install_box_pushing.h"
#include "box_pushing/push_box_game.h"
#include "box_pushing/push_box_main.h"
#include "box_pushing/role.h"
#include "runtime/audio/audio_install.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/input_system.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "util/temp_dir.h"

namespace mg::pushbox::test {

inline std::string AsciiLevelXml(const std::vector<std::string>& rows) {
  std::string blocks, roles, boxes, targets;
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r < height; ++r) {
    const int row = height - 1 - r;
    for (int col = 0; col < static_cast<int>(rows[r].size()); ++col) {
      // The file's "y" is the column and its "x" the row.
      const std::string unit = "<unit x=\"" + std::to_string(row) + "\" y=\"" + std::to_string(col) + "\"/>";
      switch (rows[r][col]) {
        case '#': blocks += unit; break;
        case '.': targets += unit; break;
        case '$': boxes += unit; break;
        case '*': boxes += unit; targets += unit; break;
        case '@': roles += unit; break;
        case '+': roles += unit; targets += unit; break;
        default: break;
      }
    }
  }
  return "<level><blocks>" + blocks + "</blocks><roles>" + roles + "</roles><boxs>" + boxes + "</boxs><targets>" +
         targets + "</targets></level>";
}

class PushBoxTest : public testing::Test {
 protected:
  PushBoxTest() {
    std::filesystem::create_directories(dir.path() / "assets" / "Levels");
    EngineConfig config;
    config.dataDir = dir.path() / "data";
    config.assetsDir = dir.path() / "assets";
    engineStore.emplace(config);
    InstallTweens(*engineStore);
    InstallUiControls(*engineStore);
    InstallAudio(*engineStore);
    InstallBoxPushing(*engineStore);
    input = engineStore->GetSystem<InputSystem>();
  }
  ~PushBoxTest() override {
    engineStore.reset();
    DataConfig::ins().Reset();
  }

  Engine& engine() { return *engineStore; }
  void WriteLevel(int id, const std::vector<std::string>& rows) {
    mg::test::WriteRaw(dir.path() / "assets" / "Levels" / ("level" + std::to_string(id) + ".xml"), AsciiLevelXml(rows));
  }
  void WriteLevelText(int id, const std::string& text) {
    mg::test::WriteRaw(dir.path() / "assets" / "Levels" / ("level" + std::to_string(id) + ".xml"), text);
  }
  std::filesystem::path SaveFile() const { return dir.path() / "data" / "MOLTAPushBox.txt"; }

  // The stage host, entered from the lobby at the level the save resumes, with the stage
  // built at once (no loading cover); the frames run its start and the board's.
  PushBoxMain* StartHost(bool withCover = false) {
    host = BuildPushBoxMain(nullptr);
    if (!withCover) host->loading.Reset();
    Frames(1);
    host->EnterFromLobby(DataConfig::ins().save ? DataConfig::ins().save->LastLevel() : 1);
    Frames(2);
    return host;
  }
  PushBoxGame* Game() const {
    Transform* layer = host ? host->stageLayer.Get() : nullptr;
    if (!layer) return nullptr;
    for (Transform* child : layer->children())
      if (!child->gameObject()->IsDestroyRequested())
        if (auto* g = child->gameObject()->GetComponent<PushBoxGame>()) return g;
    return nullptr;
  }
  // One fixed step per frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame(0.02f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  Vec2i RoleCell() const { return Game()->role()->TileCell(); }
  void Key(KeyCode key, InputEvent::Kind kind) { input->Queue(InputEvent::Key(kind, key)); }

  mg::test::TempDir dir;
  std::optional<Engine> engineStore;
  InputSystem* input = nullptr;
  PushBoxMain* host = nullptr;
};

}  // namespace mg::pushbox::test
