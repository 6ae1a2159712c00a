// Pools of scene objects and the single-instance components.
#include <gtest/gtest.h>

#include "brick_ball/ad_manager.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/singleton.h"
#include "runtime/log.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

// Exercises object pools and single-instance components through their public calls. PoolTest
// registers one template under "Test/Token"; PoolManager finds or makes the pool for that path,
// and instances move between the pool's active and inactive lists as they are spawned and
// returned. Several tests check delayed returns, where a pending timer must not touch an instance
// that has moved on. The singleton tests each declare their own type, and the last test covers the
// ad manager's answer when no host was set up.
class Token : public Component {};

class PoolTest : public BrickBallTest {
 protected:
  void SetUp() override {
    BrickBallTest::SetUp();
    engine.RegisterTemplate("Test/Token", [](Transform* parent) {
      // The callback builds a new instance under the parent it is given.
      GameObject* obj = GameObject::Create("Token", parent);
      obj->AddComponent<Token>();
      return obj;
    });
  }
};

TEST_F(PoolTest, PreloadsNamedInstances) {
  // The arguments are the path, the number to preload, whether the pool is limited, and the limit.
  // With the flag false, the 0 does not restrict anything.
  Pool* pool = PoolManager::CreatePool("Test/Token", 3, false, 0);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->totalCount(), 3);
  EXPECT_EQ(pool->inactive.front()->name, "Token001");
  EXPECT_FALSE(pool->inactive.front()->activeSelf());
}

TEST_F(PoolTest, ASecondPoolForTheSameTemplateIsRefused) {
  LogCapture log;
  Pool* first = PoolManager::CreatePool("Test/Token", 1, false, 0);
  EXPECT_EQ(PoolManager::CreatePool("Test/Token", 1, false, 0), nullptr);
  EXPECT_TRUE(log.ContainsError("Test/Token"));
  EXPECT_EQ(PoolManager::FindPool("Test/Token"), first);
}

TEST_F(PoolTest, ALimitedPoolThatIsFullGivesNothing) {
  // With nothing preloaded, both instances are built on demand. Neither is returned, so the third
  // request gets null and callers of a limited pool must be ready for that.
  PoolManager::CreatePool("Test/Token", 0, true, 2);
  EXPECT_NE(PoolManager::Spawn("Test/Token", {}), nullptr);
  EXPECT_NE(PoolManager::Spawn("Test/Token", {}), nullptr);
  EXPECT_EQ(PoolManager::Spawn("Test/Token", {}), nullptr);
}

TEST_F(PoolTest, SpawnReusesAReturnedInstance) {
  // No pool was created for the path beforehand, so Spawn has to set one up itself.
  GameObject* a = PoolManager::Spawn("Test/Token", {1, 2, 0});
  PoolManager::Despawn(a);
  GameObject* b = PoolManager::Spawn("Test/Token", {3, 4, 0});
  EXPECT_EQ(a, b);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->transform()->position(), (Vec3{3, 4, 0}));
}

TEST_F(PoolTest, ReturningTwiceWarnsAndChangesNothing) {
  GameObject* a = PoolManager::Spawn("Test/Token", {});
  Pool* pool = PoolManager::GetPool(a);
  pool->Despawn(a);
  // Capture starts after the first, valid return, so the warning can only come from the second
  // one.
  LogCapture log;
  pool->Despawn(a);
  EXPECT_TRUE(log.Contains("无法展开-找不到实例"));
  EXPECT_EQ(pool->inactive.size(), 1u);
  EXPECT_TRUE(pool->active.empty());
}

TEST_F(PoolTest, ADelayedReturnOfAnInstanceAlreadyReturnedDoesNothing) {
  GameObject* a = PoolManager::Spawn("Test/Token", {});
  Pool* pool = PoolManager::GetPool(a);
  PoolManager::Despawn(a, 0.5f);
  // The instance goes back at once while its 0.5 s timer is pending. When the timer runs out it
  // must stay silent and must not add the instance to the inactive list again.
  pool->Despawn(a);
  LogCapture log;
  Seconds(1);
  EXPECT_FALSE(log.Contains("无法展开"));
  EXPECT_EQ(pool->inactive.size(), 1u);
}

TEST_F(PoolTest, DelayedReturnDoesNotCutShortALaterUseOfTheSameInstance) {
  GameObject* a = PoolManager::Spawn("Test/Token", {});
  PoolManager::Despawn(a, 0.5f);
  Seconds(0.1f);
  PoolManager::Despawn(a);
  GameObject* again = PoolManager::Spawn("Test/Token", {});
  // The test only means something if the same instance came back. The old timer would run out 0.4
  // s after this spawn, so an instance still active after 1 s shows that the earlier return no
  // longer counts.
  ASSERT_EQ(again, a);
  Seconds(1);
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolTest, DestroyAllInactiveKeepsOnlyThePreloadWhenAsked) {
  Pool* pool = PoolManager::CreatePool("Test/Token", 2, false, 0);
  std::vector<GameObject*> taken;
  // Two instances come from the preload and three are newly built, so five lie inactive after the
  // return. Passing true trims them to the preload of 2, and false removes those as well.
  for (int i = 0; i < 5; ++i) taken.push_back(PoolManager::Spawn("Test/Token", {}));
  for (GameObject* g : taken) PoolManager::Despawn(g);
  PoolManager::DestroyAllInactive(true);
  EXPECT_EQ(pool->inactive.size(), 2u);
  PoolManager::DestroyAllInactive(false);
  EXPECT_TRUE(pool->inactive.empty());
}

TEST_F(PoolTest, AGonePoolLeavesTheRegistry) {
  Pool* pool = PoolManager::CreatePool("Test/Token", 1, false, 0);
  Destroy(pool->gameObject());
  // The destruction needs a frame to take effect before the registry is asked.
  Step();
  EXPECT_EQ(PoolManager::FindPool("Test/Token"), nullptr);
}

class Solo : public Singleton<Solo> {};

TEST_F(PoolTest, SingletonMakesItselfOnceAndSurvivesSceneLoads) {
  engine.RegisterScene("Empty", [] {});
  Solo* first = Solo::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name, "(Singleton) Solo");
  engine.LoadScene("Empty");
  Step();
  EXPECT_EQ(Solo::Instance(), first);
}

class Twin : public Singleton<Twin> {};

TEST_F(PoolTest, TwoSingletonsInASceneLogTheErrorAndTheFirstIsUsed) {
  Twin* a = GameObject::Create("a")->AddComponent<Twin>();
  GameObject::Create("b")->AddComponent<Twin>();
  // Capture begins after both components exist, so the error has to come from the lookup in
  // Instance, not from adding the second one.
  LogCapture log;
  EXPECT_EQ(Twin::Instance(), a);
  EXPECT_TRUE(log.ContainsError("[Singleton] 单例不应超过1个！"));
}

class Gone : public Singleton<Gone> {};

TEST_F(PoolTest, ASingletonDestroyedIsNotMadeAgain) {
  Gone* g = Gone::Instance();
  Destroy(g->gameObject());
  Step();
  LogCapture log;
  // After its destruction the singleton answers with null and a log entry instead of building a
  // new object, so callers running during shutdown must check the pointer.
  EXPECT_EQ(Gone::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("已在应用程序退出时销毁"));
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

TEST_F(PoolTest, ARewardedVideoWithoutAHostReportsTheFailureOnce) {
  int ok = 0, failed = 0;
  std::string message;
  brickball::ADManager::Instance()->ShowRewardedVideo([&] { ++ok; }, [&](const std::string& m) {
    ++failed;
    message = m;
  });
  // The counters are read with no frame in between, so the failure has to be reported inside the
  // call itself.
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(message, "视频展示失败");
}

}  // namespace
}  // namespace mg::test
