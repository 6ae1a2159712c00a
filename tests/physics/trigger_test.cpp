// A trigger reports a body passing through it once on the way in, on every step inside and
// once on the way out, to both sides.
#include <algorithm>
#include <cmath>

#include "physics/physics_fixture.h"

namespace mg::test {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, ReportsEnterOnceStayWhileInsideAndExitOnce) {
  world.SetGravity({0, 0});
  std::vector<std::string> journal;
  GameObject* zone = MakeBox("zone", {0, 0}, {1, 1}, true);
  zone->AddComponent<ContactLog>(&journal);
  GameObject* ball = MakeBall("ball", {-3.05f, 0}, 0.2f);  // never grazing the edge at a step
  ball->AddComponent<ContactLog>(&journal);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});

  // What each step told the zone; a step tests the overlap of the poses it starts from.
  std::string seen;
  int stepsOverlapping = 0;
  for (int step = 0; step < 100; ++step) {
    const float x = ball->transform()->position().x;
    const bool overlapping = std::fabs(x) < 0.5f + 0.2f;
    journal.clear();
    Steps(1);
    std::string zoneCall, ballCall;
    for (const std::string& e : journal) {
      if (e.starts_with("zone<-ball:")) zoneCall += e.substr(11);
      if (e.starts_with("ball<-zone:")) ballCall += e.substr(11);
    }
    ASSERT_EQ(zoneCall, ballCall) << "step " << step;
    ASSERT_EQ(journal.size(), zoneCall.empty() ? 0u : 2u) << "step " << step;
    if (overlapping) {
      ++stepsOverlapping;
      EXPECT_TRUE(zoneCall == "TriggerEnter" || zoneCall == "TriggerStay") << "step " << step << ": " << zoneCall;
    } else {
      EXPECT_TRUE(zoneCall.empty() || zoneCall == "TriggerExit") << "step " << step << ": " << zoneCall;
    }
    if (zoneCall == "TriggerEnter") seen += '>';
    if (zoneCall == "TriggerStay") seen += '=';
    if (zoneCall == "TriggerExit") seen += '<';
  }
  ASSERT_GT(stepsOverlapping, 5);
  std::string expected(stepsOverlapping + 1, '=');
  expected.front() = '>';
  expected.back() = '<';
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace mg::test
