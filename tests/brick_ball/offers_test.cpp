// Every brick-ball offer paid by a video or a payment, with each kind of host: where the host
// cannot serve it the offer is not made and the screen still has its way on (the result
// screen, a new game, the other packs and skins, the shop's close button), and nothing is left
// where it stood; where it can, the offer is there and works.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "brick_ball/skin_catalogue.h"
#include "brick_ball/ui/ctr_result.h"
#include "brick_ball/ui/panel_ball_skin.h"
#include "brick_ball/ui/panel_shop.h"
#include "brick_ball/ui/popup_continue.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

enum class HostKind { None, WithoutVideosOrPayments, Full };

struct HostCase {
  const char* name;
  HostKind kind;
};

class OffersTest;

struct OfferCase {
  const char* name;
  void (OffersTest::*check)();
};

class OffersTest : public BrickBallTest, public testing::WithParamInterface<std::tuple<OfferCase, HostCase>> {
 public:
  void SetUp() override {
    BrickBallTest::SetUp();
    HostKind kind = std::get<1>(GetParam()).kind;
    host = MakeBridge(kind != HostKind::None);
    if (host && kind == HostKind::WithoutVideosOrPayments) host->videos = host->payments = false;
    can = kind == HostKind::Full;
  }

  // The first game over: the revive popup for a video, or straight to the result screen.
  void Revive() {
    StartGame();
    game()->GameOver();
    PopupContinue* popup = ui()->_PopupContinue.Get();
    EXPECT_EQ(popup->gameObject()->activeSelf(), can);
    EXPECT_EQ(game()->gameOverUIObj->activeSelf(), !can) << "the result screen is the way on";
    if (!can) return;
    popup->Click_Continue();
    Watch(host, true);
    EXPECT_TRUE(game()->isContinue);
  }

  // The result screen's replay for a video; without it Play and Home stand one pitch apart.
  void ResultReplay() {
    StartGame();
    game()->isContinue = true;
    game()->turnCount = 37;
    state()->score = 4321;
    game()->GameOver();
    Seconds(2);
    CtrResult* result = game()->gameOverUIObj->GetComponent<CtrResult>();
    EXPECT_EQ(result->buttonReplay->activeInHierarchy(), can);
    EXPECT_TRUE(result->buttonPlay->activeInHierarchy());
    EXPECT_TRUE(result->buttonHome->activeInHierarchy());
    float play = LocalY(result->buttonPlay.Get()), home = LocalY(result->buttonHome.Get());
    EXPECT_NEAR(play - home, can ? 280.0f : 140.0f, 0.5f) << "no gap where the replay stood";
    if (!can) return;
    result->ClickReplay();
    Watch(host, true);
    Seconds(0.7f);
    EXPECT_EQ(game()->turnCount, 37);
  }

  // The start panel's resume of a long game for a video; without it a new game starts and the
  // saved game is kept.
  void StartPanelResume() {
    PlayerPrefs::SetInt("Save_Turn", 80);
    PlayerPrefs::SetInt("Save_Score", 3000);
    OpenHome();
    home()->Click_Start();
    EXPECT_EQ(home()->panelStart->gameObject()->activeSelf(), can);
    if (can) {
      home()->panelStart->Click_Replay();
      Watch(host, true);
    }
    Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), Data::scene_play);
    EXPECT_EQ(game()->turnCount, can ? 40 : 1);
    if (!can) {
      EXPECT_EQ(PlayerPrefs::GetInt("Save_Turn"), 80);
    }
  }

  // A skin unlocked by videos: not listed without them, and the next skin takes its place.
  void VideoSkin() {
    OpenHome();
    home()->Click_Ball();
    Seconds(0.6f);
    PanelBallSkin* panel = home()->panelBallSkin.Get();
    PanelBallSkinList* melon = panel->panelBallLists.at(3).Get();
    ASSERT_EQ(melon->ballSkinData.costType, CostType::Ads);
    EXPECT_EQ(melon->gameObject()->activeSelf(), can);
    PanelBallSkinList* next = panel->panelBallLists.at(4).Get();
    auto* rt = static_cast<RectTransform*>(next->transform());
    EXPECT_EQ(rt->anchoredPosition(), SkinSlotPosition(can ? 4 : 3));
    if (!can) return;
    melon->Click_List();
    Watch(host, true);
    EXPECT_NE(melon->textAdsFree->text.find("2/3"), std::string::npos) << melon->textAdsFree->text;
  }

  // A skin once unlocked by videos stays listed, to be chosen, whatever the host.
  void OwnedVideoSkin() {
    PlayerPrefs::SetInt("ball 3", 1);
    OpenHome();
    home()->Click_Ball();
    Seconds(0.6f);
    PanelBallSkinList* melon = home()->panelBallSkin->panelBallLists.at(3).Get();
    EXPECT_TRUE(melon->gameObject()->activeSelf());
    melon->Click_List();
    EXPECT_EQ(brickball::GameData::SelectBallNum(), 3);
  }

  // The gem packs for a payment; without one the coin packs move up and the shop still closes.
  void GemPacks() {
    PanelShop* shop = OpenShop();
    EXPECT_EQ(shop->gemPacks->activeInHierarchy(), can);
    EXPECT_EQ(shop->gemPacksClosed->activeInHierarchy(), !can) << "a word why no gems are sold";
    Transform* coinTitle = shop->coinPacks->Find("coinTitle");
    ASSERT_NE(coinTitle, nullptr);
    EXPECT_TRUE(coinTitle->gameObject()->activeInHierarchy());
    float top = shop->freeTitle->transform()->position().y;
    if (can) {
      EXPECT_LT(coinTitle->position().y, top - 1);
      shop->Click_BuyGem(0);
      ASSERT_TRUE(host->purchase.has_value());
      host->purchase->paid();
      EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 30);
    } else {
      EXPECT_NEAR(coinTitle->position().y, top, 1.0f) << "the coin packs first under the wallet, no gap";
    }
    shop->Close();
    EXPECT_FALSE(shop->isOpen) << "the way back";
  }

  // The free offers (a video each): shown closed with a word why, or not at all.
  void FreeOffers() {
    PanelShop* shop = OpenShop();
    EXPECT_EQ(shop->freeTitle->activeInHierarchy(), can);
    for (const Ref<CanvasGroup>& offer : shop->freeList) {
      EXPECT_EQ(offer->gameObject()->activeInHierarchy(), can);
      EXPECT_FALSE(offer->interactable);
    }
  }

  ScriptedHost* host = nullptr;
  bool can = false;

 private:
  PanelShop* OpenShop() {
    OpenHome();
    home()->Click_Shop();
    Seconds(0.6f);
    return home()->panelShop.Get();
  }
  static float LocalY(GameObject* obj) { return static_cast<RectTransform*>(obj->transform())->anchoredPosition().y; }
};

TEST_P(OffersTest, AreMadeOnlyWhereTheHostCanServeThemAndLeaveAWayOn) {
  (this->*std::get<0>(GetParam()).check)();
}

const OfferCase kOffers[] = {
    {"Revive", &OffersTest::Revive},
    {"ResultReplay", &OffersTest::ResultReplay},
    {"StartPanelResume", &OffersTest::StartPanelResume},
    {"VideoSkin", &OffersTest::VideoSkin},
    {"OwnedVideoSkin", &OffersTest::OwnedVideoSkin},
    {"GemPacks", &OffersTest::GemPacks},
    {"FreeOffers", &OffersTest::FreeOffers},
};

const HostCase kHosts[] = {
    {"NoHost", HostKind::None},
    {"HostWithoutVideosOrPayments", HostKind::WithoutVideosOrPayments},
    {"HostWithVideosAndPayments", HostKind::Full},
};

INSTANTIATE_TEST_SUITE_P(Offers, OffersTest, testing::Combine(testing::ValuesIn(kOffers), testing::ValuesIn(kHosts)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

}  // namespace
}  // namespace mg::test
