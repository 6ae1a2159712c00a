/*
 * Drives FiniteStateMachine through a small enum and checks the order of handler calls, the state
 * clock and the rules that refuse a switch. The fixture registers A and B with handlers that each
 * append a line to one shared log, so a test compares the exact run of calls. Update and the
 * switches write to the same log, so tests clear it first when only later calls matter. C stays
 * unregistered unless a test adds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_pushing/fsm/finite_state_machine.h"

namespace mg {
namespace {

enum class S : int { A = 0, B = 1, C = 2 };

// A machine with A and B registered whose handlers note every call.
class FsmTest : public testing::Test {
 protected:
  void SetUp() override {
    Register(S::A);
    Register(S::B);
  }
  void Register(S s, FiniteStateMachine<S>::CheckSwitchEnable veto = nullptr) {
    const std::string n = Name(s);
    // The handlers outlive this call, so they hold n by value. Registering a state a second time
    // replaces its handlers, which some tests rely on.
    fsm.RegistState(
        s, [this, n](S from) { calls.push_back(n + ".enter<" + Name(from) + " cur=" + Name(fsm.curState())); },
        [this, n](S to) { calls.push_back(n + ".exit>" + Name(to)); },
        [this, n](S cur, float dt) { calls.push_back(n + ".update " + Name(cur) + " " + std::to_string(dt)); },
        std::move(veto));
  }
  static std::string Name(S s) { return s == S::A ? "A" : s == S::B ? "B" : "C"; }

  FiniteStateMachine<S> fsm{"test"};
  std::vector<std::string> calls;
};

TEST_F(FsmTest, SwitchRunsExitThenEnterAndResetsStateTime) {
  fsm.Update(0.5f);
  calls.clear();
  ASSERT_TRUE(fsm.SwitchState(S::B));
  EXPECT_EQ(fsm.curState(), S::B);
  EXPECT_FLOAT_EQ(fsm.stateTime(), 0);
  // The enter handler already sees the new state.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.exit>B", "B.enter<A cur=B"}));
}

TEST_F(FsmTest, SwitchToCurrentStateRunsItsExitAndEnterAgain) {
  ASSERT_TRUE(fsm.SwitchState(S::B));
  fsm.Update(0.3f);
  calls.clear();
  EXPECT_TRUE(fsm.SwitchState(S::B));
  EXPECT_EQ(calls, (std::vector<std::string>{"B.exit>B", "B.enter<B cur=B"}));
  // The 0.3 s gathered before the switch is gone: a self-switch restarts the clock like a switch
  // to another state.
  EXPECT_FLOAT_EQ(fsm.stateTime(), 0);
}

TEST_F(FsmTest, RefusedSwitchesChangeNothing) {
  fsm.Update(0.1f);
  calls.clear();
  EXPECT_FALSE(fsm.SwitchState(S::C));  // not registered
  fsm.AddSwitchRole(S::A, S::B);
  fsm.RemoveSwitchRole(S::A, S::B);     // the emptied set forbids every switch out of A
  EXPECT_FALSE(fsm.SwitchState(S::B));
  // Once a set exists, even the switch from A to A needs a listed target.
  EXPECT_FALSE(fsm.SwitchState(S::A));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(fsm.curState(), S::A);
  EXPECT_FLOAT_EQ(fsm.stateTime(), 0.1f);
}

TEST_F(FsmTest, RolesAllowOnlyListedTargets) {
  Register(S::C);
  // Listing C alone bars B, although B is registered.
  fsm.AddSwitchRole(S::A, S::C);
  EXPECT_FALSE(fsm.SwitchState(S::B));
  EXPECT_TRUE(fsm.SwitchState(S::C));
  fsm.AddSwitchRole(S::C, S::A);
  EXPECT_TRUE(fsm.SwitchState(S::A));
}

TEST_F(FsmTest, VetoIsAskedOfTheStateBeingLeft) {
  std::vector<S> asked;
  // A is the current state while it is registered again, and it stays current.
  Register(S::A, [&](S to) { asked.push_back(to); return false; });
  calls.clear();
  EXPECT_FALSE(fsm.SwitchState(S::B));
  // One entry: the veto runs once per attempt and is given the target.
  EXPECT_EQ(asked, std::vector<S>{S::B});
  EXPECT_EQ(fsm.curState(), S::A);
  EXPECT_TRUE(calls.empty());  // neither A's exit nor B's enter ran
  // B has no veto, so leaving B is never refused by A's handler.
  Register(S::A);
  ASSERT_TRUE(fsm.SwitchState(S::B));
  EXPECT_TRUE(fsm.SwitchState(S::A));
}

TEST_F(FsmTest, UpdateAddsToStateTimeAndCallsCurrentUpdate) {
  for (int i = 0; i < 5; ++i) fsm.Update(0.02f);
  // Float rounding in five additions of 0.02 calls for a tolerance here. The handler is given the
  // single step, not the sum.
  EXPECT_NEAR(fsm.stateTime(), 0.1f, 1e-6f);
  ASSERT_EQ(calls.size(), 5u);
  for (const std::string& c : calls) EXPECT_EQ(c, "A.update A " + std::to_string(0.02f));
}

TEST_F(FsmTest, UnregisteringCurrentStateFallsBackToZeroSilently) {
  ASSERT_TRUE(fsm.SwitchState(S::B));
  fsm.Update(0.25f);
  calls.clear();
  fsm.UnregistState(S::B);
  EXPECT_EQ(fsm.curState(), S::A);
  // Unlike a switch, the fallback keeps the clock running on from the lost state.
  EXPECT_FLOAT_EQ(fsm.stateTime(), 0.25f);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(fsm.SwitchState(S::B));
}

TEST_F(FsmTest, ReRegisteringDropsRolesAndMissingHandlersDefault) {
  // The only listed target is A itself, so B is refused until the roles are dropped.
  fsm.AddSwitchRole(S::A, S::A);
  EXPECT_FALSE(fsm.SwitchState(S::B));
  fsm.RegistState(S::A);  // default handlers, roles gone
  EXPECT_TRUE(fsm.SwitchState(S::B));
  EXPECT_EQ(calls, (std::vector<std::string>{"B.enter<A cur=B"}));
}

TEST(FsmUnregisteredStart, RefusesWithoutCrashing) {
  // The machine starts at value 0, which is S::A, but only B is registered. In a state it does not
  // know it refuses to switch, and Update leaves the clock at 0.
  FiniteStateMachine<S> fsm;
  fsm.RegistState(S::B);
  EXPECT_FALSE(fsm.SwitchState(S::B));
  fsm.Update(0.1f);
  EXPECT_FLOAT_EQ(fsm.stateTime(), 0);
}

}  // namespace
}  // namespace mg
