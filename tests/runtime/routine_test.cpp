/*
 * Runs coroutines and delayed calls on a fresh engine and checks in which frame, and at which
 * point of that frame, each goes on. Routine bodies and callbacks append to a list or change a
 * counter, the test steps the virtual clock by hand, and the record is compared between steps.
 * Most of the routines belong to one runner component, so disabling, deactivating or destroying it
 * shows what ends with its owner and what does not.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/routine.h"
#include "runtime/scheduler.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

struct Runner : Component {};

class RoutineTest : public EngineTest {
 protected:
  // Built after the base class constructor, which has already made the engine that
  // GameObject::Create needs.
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
  std::vector<std::string> steps;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenWaitsScaledSeconds) {
  // The list is passed as a parameter, not captured: a coroutine keeps its parameters in its
  // frame, while captures would die with this temporary lambda at the end of the statement.
  runner->StartCoroutine([](std::vector<std::string>& s) -> Routine {
    s.push_back("start");
    co_await WaitForSeconds{0.5f};
    s.push_back("after");
  }(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
  // 24 frames of 0.02 s stop just short of the 0.5 s wait; the 25th reaches it.
  Frames(24, 0.02f);  // 0.48 s
  EXPECT_EQ(steps.size(), 1u);
  Frames(1, 0.02f);
  EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  int scaled = 0, real = 0;
  runner->StartCoroutine([](int& n) -> Routine {
    co_await WaitForSeconds{0.1f};
    ++n;
  }(scaled));
  runner->StartCoroutine([](int& n) -> Routine {
    co_await WaitForSecondsRealtime{0.1f};
    ++n;
  }(real));
  // Both routines already stand at their waits here. The 30 frames add 0.5 s of real time but no
  // scaled time, so only the realtime wait of 0.1 s ends.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1);
  Frames(10);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, EachWaitKindResumesAtItsPointOfTheFrame) {
  struct Probe : Component {
    std::vector<std::string>* s;
    void Update() override { s->push_back("Update"); }
    void LateUpdate() override { s->push_back("LateUpdate"); }
    void FixedUpdate() override { s->push_back("FixedUpdate"); }
  };
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe->s = &steps;
  // This warm-up frame gets the first-frame calls out of the way, so that the list holds only what
  // later frames add.
  engine.RunFrame(0.02f);
  steps.clear();
  runner->StartCoroutine([](std::vector<std::string>& s) -> Routine {
    co_await WaitForNextFrame{};
    s.push_back("next");
    co_await WaitForEndOfFrame{};
    s.push_back("end");
    co_await WaitForFixedUpdate{};
    s.push_back("fixed");
  }(steps));
  // A frame of 0.01 s is too short for a fixed step here, so no FixedUpdate appears and the last
  // wait stays open. The 0.02 s frame after it brings one step, and the routine goes on right
  // behind it, before Update.
  engine.RunFrame(0.01f);
  EXPECT_EQ(steps, (std::vector<std::string>{"Update", "next", "LateUpdate", "end"}));
  steps.clear();
  engine.RunFrame(0.02f);
  EXPECT_EQ(steps, (std::vector<std::string>{"FixedUpdate", "fixed", "Update", "LateUpdate"}));
}

TEST_F(RoutineTest, WaitUntilNestedRoutinesAndStop) {
  bool open = false;
  auto inner = [](std::vector<std::string>& s) -> Routine {
    s.push_back("inner");
    co_await WaitForNextFrame{};
    s.push_back("inner done");
  };
  RoutineHandle h = runner->StartCoroutine([](std::vector<std::string>& s, bool& gate, auto innerFn) -> Routine {
    // The predicate refers to the routine's own parameter, which lives in its frame across the
    // waits and leads to the test's variable, so opening the gate outside is seen here.
    co_await WaitUntil{[&] { return gate; }};
    co_await innerFn(s);
    s.push_back("outer");
    co_await WaitForSeconds{10};
    s.push_back("never");
  }(steps, open, inner));
  Frames(3);
  EXPECT_TRUE(steps.empty());
  open = true;
  Frames(1);
  // In the frame that finds the gate open, the nested routine runs at once up to its own wait. A
  // frame later it ends and the outer one continues in that same frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"inner"}));
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner done", "outer"}));
  EXPECT_TRUE(engine.scheduler().IsRunning(h));
  runner->StopCoroutine(h);
  EXPECT_FALSE(engine.scheduler().IsRunning(h));
  // 700 frames of 1/60 s are about 11.7 s, past the 10 s wait, so a routine that was still alive
  // would have added "never".
  Frames(700);
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, RoutinesEndWithDisableDeactivateAndDestroy) {
  auto forever = []() -> Routine {
    for (;;) co_await WaitForNextFrame{};
  };
  runner->StartCoroutine(forever());
  runner->SetEnabled(false);
  // No frame runs in between: the routines are gone as soon as the call returns, and the same
  // holds for SetActive and Destroy below.
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
  runner->SetEnabled(true);
  runner->StartCoroutine(forever());
  runner->gameObject()->SetActive(false);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
  EXPECT_FALSE(runner->StartCoroutine(forever()));  // inactive objects cannot start routines
  runner->gameObject()->SetActive(true);
  runner->StartCoroutine(forever());
  Destroy(runner->gameObject());
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
  struct Self : Component {
    RoutineHandle mine;
    int ran = 0;
    Routine Body() {
      // The first wait lets StartCoroutine return and the test store the handle before the body
      // uses it.
      co_await WaitForNextFrame{};
      StartCoroutine(Other());
      // Stopping itself does not cut the running body short; it goes on to its next wait and is
      // never resumed. The -100 would show a resume.
      StopCoroutine(mine);
      co_await WaitForNextFrame{};
      ran = -100;
    }
    Routine Other() {
      ++ran;
      co_return;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Self>();
  s->mine = s->StartCoroutine(s->Body());
  Frames(3);
  EXPECT_EQ(s->ran, 1);
}

TEST_F(RoutineTest, DelayedCallsRunOnceRepeatAndCancelByName) {
  int once = 0, repeat = 0;
  runner->Invoke("Once", 0.1f, [&] { ++once; });
  runner->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++repeat; });
  EXPECT_TRUE(runner->IsInvoking("Once"));
  // The sixth repeat is due at 0.6 s, which is exactly the last of these 30 frames.
  Frames(30, 0.02f);  // 0.6 s
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(runner->IsInvoking("Once"));
  EXPECT_EQ(repeat, 6);  // at 0.1, 0.2 … 0.6
  runner->CancelInvoke("Tick");
  EXPECT_FALSE(runner->IsInvoking());
  Frames(30, 0.02f);
  EXPECT_EQ(repeat, 6);
}

// Starts, in its first Update, one wait of each kind that is due at once and one delayed call
// of no delay, and notes the frame in which each goes on.
struct SameFrameStarter : Component {
  std::map<std::string, uint64_t> ranIn;
  // Zero means not started yet, which keeps later Updates from starting everything again.
  uint64_t startedIn = 0;
  void Update() override {
    if (startedIn) return;
    startedIn = Time::frameCount();
    // The component and the name come in as parameters because this lambda is gone when Update
    // returns, while its routines are still waiting.
    auto note = [](SameFrameStarter* self, std::string name, auto wait) -> Routine {
      co_await wait;
      self->ranIn[name] = Time::frameCount();
    };
    StartCoroutine(note(this, "seconds 0", WaitForSeconds{0}));
    StartCoroutine(note(this, "realtime 0", WaitForSecondsRealtime{0}));
    StartCoroutine(note(this, "next frame", WaitForNextFrame{}));
    StartCoroutine(note(this, "until true", WaitUntil{[] { return true; }}));
    Invoke("call", 0, [this] { ranIn["delayed call"] = Time::frameCount(); });
  }
};

TEST_F(RoutineTest, AWaitOrDelayedCallMadeDuringAFrameGoesOnInTheNextFrame) {
  auto* starter = GameObject::Create("starter")->AddComponent<SameFrameStarter>();
  Frames(1);
  ASSERT_GT(starter->startedIn, 0u);
  // Even a wait of zero seconds or a condition that is already true has to let the current frame
  // pass.
  EXPECT_TRUE(starter->ranIn.empty()) << "something ran in the frame that made it";
  Frames(1);
  const uint64_t next = starter->startedIn + 1;
  EXPECT_EQ(starter->ranIn, (std::map<std::string, uint64_t>{{"seconds 0", next},
                                                              {"realtime 0", next},
                                                              {"next frame", next},
                                                              {"until true", next},
                                                              {"delayed call", next}}));
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationButNotDestruction) {
  int n = 0;
  runner->Invoke("A", 0.1f, [&] { ++n; });
  runner->gameObject()->SetActive(false);
  Frames(10);
  // Ten frames are about 0.17 s, enough for the 0.1 s call. Unlike a routine, it still runs while
  // its object is inactive.
  EXPECT_EQ(n, 1);
  runner->gameObject()->SetActive(true);
  runner->Invoke("B", 0.1f, [&] { ++n; });
  Destroy(runner->gameObject());
  Frames(10);
  EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace mg::test
