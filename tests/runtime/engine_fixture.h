#pragma once
// An engine on a virtual clock with a fresh data folder, for tests that run frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "util/temp_dir.h"

namespace mg::test {

class EngineTest : public testing::Test {
 protected:
  EngineTest() : engineStore(std::in_place, MakeConfig(dir)), engine(*engineStore) {}
  // Ends the engine, with the OnDestroy calls of what is left, while the test's own members
  // (journals, counters) still exist.
  void TearDown() override { engineStore.reset(); }

  static EngineConfig MakeConfig(const TempDir& d) {
    EngineConfig c;
    c.dataDir = d.path() / "data";
    c.assetsDir = d.path() / "assets";
    return c;
  }
  // The program ends (the preferences reach the disk) and a new one starts on the same
  // folder, set up again by the fixture's own SetUp.
  void StartAgain() {
    engineStore.reset();
    engineStore.emplace(MakeConfig(dir));
    SetUp();
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }

  TempDir dir;
  std::optional<Engine> engineStore;
  Engine& engine;
};

// Records its life-cycle calls into a shared journal as "name:Call".
class Journal : public Component {
 public:
  Journal(std::vector<std::string>* journal, std::string name) : log(journal), label(std::move(name)) {}
  std::vector<std::string>* log;
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) {
    if (log) log->push_back(label + ":" + what);
  }
};

}  // namespace mg::test
