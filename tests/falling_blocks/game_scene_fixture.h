#pragma once
// The falling-blocks scene as the lobby opens it, with the kit's popups and an empty lobby to
// go back to: the way home and the game kept across a visit are driven through it.
#include <string>

#include "falling_blocks/eluosi_block_play_panel.h"
#include "lobby/lobby_templates.h"
#include "runtime/ui_controls/button.h"
#include "tests/falling_blocks/falling_blocks_fixture.h"

namespace mg::test {

class FallingBlocksSceneTest : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    RegisterKitPopups(engine);
    engine.RegisterScene(kLobbyScene, [] {});
    Enter();
  }
  // The lobby opens the game; its first frames have run and the score has counted up.
  void Enter() {
    LoadGameScene();
    controller = ELuoSiBlockController::Instance();
    gm = ELuoSiBlockGameManager::Instance();
    ASSERT_TRUE(controller && gm);
    model = controller->eLuoSiBlockModel.Get();
    view = controller->eLuoSiBlockView.Get();
    ASSERT_TRUE(model && view);
    Seconds(ELuoSiBlockPlayPanel::kCountUpSeconds);
  }
  ELuoSiBlockPlayPanel* PlayPanel() const { return static_cast<ELuoSiBlockPlayPanel*>(view->scoreInfopanel.Get()); }
  void ClickHome() {
    PlayPanel()->lobbyButton->onClick.Invoke();
    Step(2);
  }
  void Click(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_TRUE(obj) << path;
    obj->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  static GameObject* Question() { return GameObject::Find("PopupHostCanvas/ConfirmPopup"); }
  static std::string Scene() { return SceneManager::GetActiveSceneName(); }
  // A settled block in the given cell, as a landing leaves it (it belongs to no shape).
  void Settle(int column, int row) {
    GameObject* block = GameObject::Create("b");
    block->tag = "Block";
    block->transform()->SetPosition({static_cast<float>(column), static_cast<float>(row), 0});
    model->mMap[column][row] = block;
  }
};

}  // namespace mg::test
