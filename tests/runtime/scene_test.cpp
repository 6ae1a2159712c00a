/*
 * Covers scene switching and the things that outlive or feed a scene: kept objects, templates,
 * text resources and preferences. SceneTest registers two scenes that each create one marker
 * object, so finding "inA" or "inB" tells which one was built. Outside a frame a load takes effect
 * at once; inside a frame it is put off until the frame ends, and the tests rely on both.
 */
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "runtime/scene.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("A", [] { GameObject::Create("inA"); });
    engine.RegisterScene("B", [] { GameObject::Create("inB"); });
  }
};

TEST(EngineSerial, EveryEngineHasItsOwnEvenAtTheSameAddress) {
  TempDir d;
  EngineConfig config;
  config.dataDir = d.path() / "data";
  // An optional keeps its value in its own storage, so the second emplace builds the new engine at
  // the first one's address. The serial, not the address, is therefore what tells two engines
  // apart.
  std::optional<Engine> slot;
  slot.emplace(config);
  const Engine* first = &*slot;
  uint64_t firstSerial = slot->serial();
  slot.reset();
  slot.emplace(config);
  EXPECT_EQ(&*slot, first);
  EXPECT_NE(slot->serial(), firstSerial);
}

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsSurvivors) {
  engine.LoadScene("A");
  // A Ref turns false once its object is destroyed, so it can be tested after the load; a plain
  // pointer would dangle.
  Ref<GameObject> inA = GameObject::Find("inA");
  GameObject* keeper = GameObject::Create("keeper");
  GameObject::Create("keeperChild", keeper->transform());
  // Only the parent is marked; the child has to survive along with it.
  DontDestroyOnLoad(keeper);
  engine.LoadScene("B");
  EXPECT_FALSE(inA);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_NE(GameObject::Find("keeper/keeperChild"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST_F(SceneTest, LoadDuringAFrameWaitsForItsEnd) {
  struct Loader : Component {
    void Update() override {
      SceneManager::LoadScene("B");
      // The active name must not change yet: loading at once would tear down the scene that holds
      // the component whose Update is still running.
      EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
    }
  };
  engine.LoadScene("A");
  GameObject::Create("loader")->AddComponent<Loader>();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST_F(SceneTest, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
  engine.LoadScene("A");
  auto op = SceneManager::LoadSceneAsync("B");
  // Set before any frame runs, so the load cannot complete before it is held back.
  op->allowSceneActivation = false;
  Frames(5);
  // Five frames bring the load to its holding point, where it stays at 0.9 and not done; one frame
  // after permission is given it finishes.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  engine.LoadScene("A");
  LogCapture log;
  engine.LoadScene("Nope");
  EXPECT_TRUE(log.ContainsError("Nope"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
}

TEST_F(SceneTest, TemplatesAreBuiltUnderTheirParent) {
  // The builder gets the parent and must attach the new root itself; the object it returns is what
  // Instantiate hands back.
  engine.RegisterTemplate("Popups/Test", [](Transform* parent) {
    GameObject* g = GameObject::Create("TestPopup", parent);
    GameObject::Create("closeBtn", g->transform());
    return g;
  });
  GameObject* host = GameObject::Create("host");
  GameObject* popup = Resources::Instantiate("Popups/Test", host->transform());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform()->parent(), host->transform());
  EXPECT_TRUE(Resources::Exists("Popups/Test"));
  LogCapture log;
  // An unknown template gives null plus a logged error naming it.
  EXPECT_EQ(Resources::Instantiate("Popups/Missing"), nullptr);
  EXPECT_TRUE(log.ContainsError("Popups/Missing"));
}

TEST_F(SceneTest, TextResourcesStayInsideTheAssetsFolder) {
  std::filesystem::create_directories(dir / "assets/Levels");
  WriteRaw(dir / "assets/Levels/level7.xml", "<Level/>");
  // Lies one level above assets, which is where both "../secret" and "Levels/../../secret" lead
  // once the dots are resolved.
  WriteRaw(dir / "secret.txt", "no");
  // Names are given without the extension: "Levels/level7" finds level7.xml.
  EXPECT_EQ(Resources::LoadText("Levels/level7"), "<Level/>");
  EXPECT_TRUE(Resources::Exists("Levels/level7"));
  EXPECT_FALSE(Resources::Exists("Levels/level8"));
  for (const char* bad : {"../secret", "/etc/passwd", "Levels/../../secret", ""})
    EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
}

TEST_F(SceneTest, PreferencesChangedInAFrameAreOnDiskAfterIt) {
  struct Writer : Component {
    void Update() override { PlayerPrefs::SetInt("num_coins", 250); }
  };
  GameObject::Create("w")->AddComponent<Writer>();
  Frames(1);
  // A second store opened on the file sees only what was written to disk, so the value cannot come
  // from the engine's memory.
  PrefStore reread(dir / "data/prefs.json");
  EXPECT_EQ(reread.GetInt("num_coins"), 250);
}

}  // namespace
}  // namespace mg::test
