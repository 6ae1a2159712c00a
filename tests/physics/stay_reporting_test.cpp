// A collider that does not report stays: its side gets enters and exits but no stays, the
// other side still gets its stays, and a pair with neither side listening reports no stay.
#include <algorithm>

#include "physics/physics_fixture.h"

namespace mg::test {
namespace {

using StayReportingTest = PhysicsTest;

// Counts whole-entry matches. An entry reads receiver<-other:Call, so "floor<-ball:Stay" and
// "ball<-floor:Stay" are tallied separately.
int Count(const std::vector<std::string>& journal, const std::string& call) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), call));
}

// Each flag is both the setting given to that side's collider and the expected answer to whether
// that side hears stays.
struct Case {
  const char* name;
  bool floorReports;
  bool ballReports;
};

class StayReportingCases : public StayReportingTest, public ::testing::WithParamInterface<Case> {};

TEST_P(StayReportingCases, OnlyListeningSidesGetStaysWhileEntersAndExitsAlwaysCome) {
  const Case& c = GetParam();
  std::vector<std::string> journal;
  GameObject* floor = MakeBox("floor", {0, 0}, {4, 1});
  // The floor's top is at 0.5 and the ball's bottom at 0.74 - 0.25 = 0.49, so they overlap by 0.01
  // from the start and touch without a fall.
  GameObject* ball = MakeBall("ball", {0, 0.74f}, 0.25f);
  floor->AddComponent<ContactLog>(&journal);
  ball->AddComponent<ContactLog>(&journal);
  floor->GetComponent<BoxCollider2D>()->SetReportsStays(c.floorReports);
  ball->GetComponent<CircleCollider2D>()->SetReportsStays(c.ballReports);
  Steps(10);
  // Lifts the ball's bottom to 2.75, well clear of the floor; two steps are too few for it to fall
  // back, so the pair ends with one exit.
  ball->transform()->SetPosition({0, 3});
  Steps(2);

  EXPECT_EQ(Count(journal, "floor<-ball:Enter"), 1);
  EXPECT_EQ(Count(journal, "ball<-floor:Enter"), 1);
  EXPECT_EQ(Count(journal, "floor<-ball:Exit"), 1);
  EXPECT_EQ(Count(journal, "ball<-floor:Exit"), 1);
  // Comparing with the flag tests both directions: stays must come when it is on and be absent
  // when it is off. Both sides carry a log, so silence can't come from a missing listener.
  EXPECT_EQ(Count(journal, "floor<-ball:Stay") > 0, c.floorReports);
  EXPECT_EQ(Count(journal, "ball<-floor:Stay") > 0, c.ballReports);
  EXPECT_EQ(world.touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, StayReportingCases,
                         ::testing::Values(Case{"Both", true, true}, Case{"BallOnly", false, true},
                                           Case{"FloorOnly", true, false}, Case{"Neither", false, false}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST_F(StayReportingTest, StaysResumeWhenTurnedBackOnWhileTouching) {
  std::vector<std::string> journal;
  GameObject* floor = MakeBox("floor", {0, 0}, {4, 1});
  GameObject* ball = MakeBall("ball", {0, 0.74f}, 0.25f);
  ball->AddComponent<ContactLog>(&journal);
  // With both sides off the pair has no stay to report; later only the ball's side is turned on.
  floor->GetComponent<BoxCollider2D>()->SetReportsStays(false);
  auto* collider = ball->GetComponent<CircleCollider2D>();
  collider->SetReportsStays(false);
  Steps(5);
  EXPECT_EQ(Count(journal, "ball<-floor:Stay"), 0);
  collider->SetReportsStays(true);
  Steps(3);
  // One stay for each of the three steps: the first is not missed, and the silent steps are not
  // made up for.
  EXPECT_EQ(Count(journal, "ball<-floor:Stay"), 3);
  EXPECT_EQ(Count(journal, "ball<-floor:Enter"), 1);
}

// Takes enters only: a pair whose sides hold nothing else has no stays to deliver, and a stay
// listener added later gets them from its first step.
class EnterCount : public Component {
 public:
  int enters = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

TEST_F(StayReportingTest, AStayListenerAddedWhileTouchingGetsStaysFromItsFirstStep) {
  std::vector<std::string> journal;
  GameObject* floor = MakeBox("floor", {0, 0}, {4, 1});
  GameObject* ball = MakeBall("ball", {0, 0.74f}, 0.25f);
  auto* floorEnters = floor->AddComponent<EnterCount>();
  auto* ballEnters = ball->AddComponent<EnterCount>();
  Steps(5);
  EXPECT_EQ(floorEnters->enters, 1);
  EXPECT_EQ(ballEnters->enters, 1);

  ball->AddComponent<ContactLog>(&journal);
  Steps(3);
  EXPECT_EQ(Count(journal, "ball<-floor:Stay"), 3);
  // The log joined after the contact began, and the enter is not repeated for it.
  EXPECT_EQ(Count(journal, "ball<-floor:Enter"), 0);
  EXPECT_EQ(floorEnters->enters, 1);
}

}  // namespace
}  // namespace mg::test
