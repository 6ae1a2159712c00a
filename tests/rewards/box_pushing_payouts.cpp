// Box pushing: the last box on its target passes the level and pays the win.
#include "box_pushing/push_box_fixture.h"
#include "lobby/coins_system.h"
#include "runtime/ui/text.h"
#include "tests/rewards/payouts.h"

namespace mg::test {
namespace {

class BoxPushingPlay : public pushbox::test::PushBoxTest {
 public:
  void TestBody() override {}
  Payout Win() {
    WriteLevel(1, {"######",
                   "#@$ .#",
                   "######"});
    StartHost();
    const int before = CoinsSystem::Instance().coins();
    for (int i = 0; i < 2; ++i) {
      Game()->OnClickArrow(static_cast<int>(pushbox::EDir::RIGHT));
      Seconds(0.3f);
    }
    return {ShownAmount(Game()->winGoldText->text), CoinsSystem::Instance().coins() - before, rewards::kBoxPushing.win};
  }
};

}  // namespace

std::vector<PayoutCase> BoxPushingPayouts() {
  return {{"BoxPushingLevelPassed", [] { return BoxPushingPlay().Win(); }}};
}

}  // namespace mg::test
