/*
 * Steps a TweenManager by hand and compares the tweened values and the order of callbacks with
 * results worked out from the elapsed time. The fixture's helpers build linear tweens on a Dummy,
 * so a value is simply its share of the duration. Update takes scaled time first and unscaled time
 * second; the two differ only in the frozen-time test. The cases go from single tweens through
 * loops, killing and sequences to changes made from inside callbacks and handles that outlive
 * their tween.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/tween/tween_manager.h"

namespace mg {
namespace {

// Derives from Object so that it can be a tween's target, by which tweens are found, killed and
// dropped once it is destroyed.
struct Dummy : Object {
  float value = 0;
  Vec3 pos{};
};

class TweenManagerTest : public testing::Test {
 protected:
  // The target is passed on its own as well as captured by the getter and setter: the manager uses
  // it to find and kill tweens, while the lambdas move the value. Linear easing replaces the
  // default curve to keep expected values simple.
  Tween Value(Dummy* target, float to, float duration) {
    return tweens
        .To<float>(target, [target] { return target->value; }, [target](float v) { target->value = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  Tween Pos(Dummy* target, Vec3 to, float duration) {
    return tweens.To<Vec3>(target, [target] { return target->pos; }, [target](Vec3 v) { target->pos = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }

  TweenManager tweens;
  Dummy d;
  std::vector<std::string> calls;
};

// OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, hence 7.5 of 10. The second step overshoots to
// 1.1 s, and the value must stop at exactly 10.
TEST_F(TweenManagerTest, DefaultEaseIsOutQuadAndEndsExactly) {
  Tween t = tweens.To<float>(&d, [this] { return d.value; }, [this](float v) { d.value = v; }, 10, 1);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(d.value, 7.5f, 1e-4f);
  EXPECT_TRUE(t.IsPlaying());
  tweens.Update(0.6f, 0.6f);
  EXPECT_EQ(d.value, 10);
  EXPECT_FALSE(t.IsActive());
}

// Neither the getter's value nor OnStart may be used up while the delay runs.
TEST_F(TweenManagerTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
  Value(&d, 10, 1).SetDelay(0.5f).OnStart([this] { calls.push_back("start"); });
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(d.value, 0);
  EXPECT_TRUE(calls.empty());
  d.value = 6;  // changed during the delay: the tween starts from here
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(d.value, 7, 1e-4f);  // 0.25 s into 6..10
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
}

// The end value 2 is added to the start value 5, giving 7.
TEST_F(TweenManagerTest, RelativeEndIsAnOffsetFromTheStart) {
  d.value = 5;
  Value(&d, 2, 1).SetRelative();
  Run(2, 0.5f);
  EXPECT_NEAR(d.value, 7, 1e-5f);
}

TEST_F(TweenManagerTest, UnscaledTweenAdvancesWhileTimeIsFrozen) {
  Dummy other;
  Value(&d, 1, 1).SetUpdate(true);
  Value(&other, 1, 1);
  // No scaled time passes, only half a second of unscaled time, so only the tween with
  // SetUpdate(true) moves.
  tweens.Update(0, 0.5f);
  EXPECT_NEAR(d.value, 0.5f, 1e-5f);
  EXPECT_EQ(other.value, 0);
}

TEST_F(TweenManagerTest, YoyoOfTwoLoopsEndsWhereItBegan) {
  int completions = 0;
  Value(&d, 1, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(d.value, 0.5f, 1e-5f);
  tweens.Update(0.75f, 0.75f);
  EXPECT_NEAR(d.value, 0.75f, 1e-5f);  // 0.25 s into the way back
  tweens.Update(1, 1);
  EXPECT_EQ(d.value, 0);
  // Completion belongs to the whole tween, not to each of its two loops.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, RestartAndIncrementalLoops) {
  Dummy inc;
  Value(&d, 1, 0.2f).SetLoops(4, LoopType::Restart);
  tweens.To<float>(&inc, [&] { return inc.value; }, [&](float v) { inc.value = v; }, 1, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Incremental);
  // At 0.3 s both tweens are half-way through their second 0.2 s loop. Restart begins again from 0
  // and shows 0.5; Incremental builds on the first loop's end and shows 1.5.
  tweens.Update(0.3f, 0.3f);
  EXPECT_NEAR(d.value, 0.5f, 1e-4f);
  EXPECT_NEAR(inc.value, 1.5f, 1e-4f);
  Run(5, 0.1f);
  EXPECT_EQ(d.value, 1);
  // Three incremental loops of 1 add up to 3.
  EXPECT_NEAR(inc.value, 3, 1e-5f);
}

TEST_F(TweenManagerTest, EndlessLoopsRunUntilKilledAndCompleteAtTheLoopEnd) {
  Tween t = Value(&d, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { calls.push_back("complete"); });
  Run(7, 0.5f);  // 3.5 s: half-way back in the fourth loop
  EXPECT_NEAR(d.value, 0.5f, 1e-5f);
  EXPECT_TRUE(t.IsActive());
  // An endless tween has no final end, so completing it goes to the end of the current loop. The
  // fourth yoyo loop runs backwards, which makes that end 0.
  t.Kill(true);
  EXPECT_EQ(d.value, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

// A plain Kill leaves the value where it was, at 5, and skips OnComplete. Kill(true) jumps to the
// end value first, then reports completion before the kill.
TEST_F(TweenManagerTest, KillWithAndWithoutComplete) {
  Dummy other;
  Tween a = Value(&d, 10, 1).OnComplete([this] { calls.push_back("a complete"); }).OnKill([this] { calls.push_back("a kill"); });
  Tween b = tweens.To<float>(&other, [&] { return other.value; }, [&](float v) { other.value = v; }, 10, 1)
                .SetEase(Ease::Linear)
                .OnComplete([this] { calls.push_back("b complete"); })
                .OnKill([this] { calls.push_back("b kill"); });
  tweens.Update(0.5f, 0.5f);
  a.Kill();
  b.Kill(true);
  EXPECT_EQ(d.value, 5);
  EXPECT_EQ(other.value, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // inert once ended
  tweens.Update(1, 1);
  EXPECT_EQ(d.value, 5);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenManagerTest, KillByTargetReachesNestedTweensAndLeavesOthers) {
  Dummy other;
  Value(&d, 1, 1);
  Sequence s = tweens.CreateSequence();
  s.Append(Value(&d, 2, 1)).Append(Value(&other, 1, 1));
  EXPECT_TRUE(tweens.IsTweening(&d));
  // The count includes the standalone tween and the one nested in the sequence. The sequence
  // itself survives, because its other step has a different target.
  EXPECT_EQ(tweens.Kill(&d), 2);
  EXPECT_FALSE(tweens.IsTweening(&d));
  EXPECT_TRUE(s.IsActive());
  Run(4, 0.5f);
  EXPECT_EQ(d.value, 0);
  EXPECT_EQ(other.value, 1);
}

TEST_F(TweenManagerTest, DestroyedTargetEndsQuietly) {
  auto owner = std::make_unique<Dummy>();
  Dummy* raw = owner.get();
  float seen = -1;
  // The setter writes to a local variable and not to the target, so the test can detect a late
  // call without touching freed memory.
  Tween t = tweens.To<float>(raw, [raw] { return raw->value; }, [&seen](float v) { seen = v; }, 1, 1)
                .OnUpdate([this] { calls.push_back("update"); })
                .OnComplete([this] { calls.push_back("complete"); })
                .OnKill([this] { calls.push_back("kill"); });
  tweens.Update(0.5f, 0.5f);
  ASSERT_EQ(calls.size(), 1u);
  owner.reset();
  seen = -1;
  EXPECT_FALSE(t.IsActive());
  tweens.Update(1, 1);
  EXPECT_EQ(seen, -1);
  // The single entry is the update from before the target was destroyed: neither OnComplete nor
  // OnKill may run for a target that is gone.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, SequenceJoinInsertIntervalAndCallbackAtKnownTimes) {
  Dummy b, c;
  Sequence s = tweens.CreateSequence();
  s.Append(Pos(&d, {1, 0, 0}, 1))
      .Join(Pos(&b, {0, 2, 0}, 1))
      .Insert(0.5f, Pos(&c, {0, 0, 1}, 1))
      .AppendInterval(0.5f)
      .AppendCallback([this] { calls.push_back("end"); });
  // Append and Join both cover 0 to 1 s and Insert covers 0.5 to 1.5 s. The interval is added
  // after the latest end, so the total is 2 s and the callback sits at that point.
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(d.pos.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.pos.y, 1, 1e-5f);
  EXPECT_EQ(c.pos.z, 0);
  tweens.Update(0.75f, 0.75f);
  EXPECT_EQ(d.pos.x, 1);
  EXPECT_EQ(b.pos.y, 2);
  // At 1.25 s the inserted tween has run for 0.75 s.
  EXPECT_NEAR(c.pos.z, 0.75f, 1e-5f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(c.pos.z, 1);
  EXPECT_TRUE(calls.empty());
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(calls, std::vector<std::string>{"end"});
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenManagerTest, LeftoverTimeCarriesIntoTheNextStep) {
  bool done = false;
  Sequence s = tweens.CreateSequence();
  // The second step reads its start value when it begins, so it runs from 1 to 2 and not from 0.
  s.Append(Value(&d, 1, 0.3f)).Append(Value(&d, 2, 0.3f)).OnComplete([&] { done = true; });
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(d.value, 0.25f / 0.3f, 1e-5f);
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(d.value, 1 + 0.2f / 0.3f, 1e-5f);  // the 0.05 s left of the first step went on
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(d.value, 2);
  EXPECT_TRUE(done);
}

TEST_F(TweenManagerTest, LoopingSequencesRestartOrRunBack) {
  Dummy back;
  // SetLoops without a loop type restarts, in contrast to the yoyo sequence below.
  tweens.CreateSequence().Append(Value(&d, 1, 0.5f)).Append(Value(&d, 2, 0.5f)).SetLoops(2);
  tweens.CreateSequence()
      .Append(tweens.To<float>(&back, [&] { return back.value; }, [&](float v) { back.value = v; }, 1, 0.5f).SetEase(Ease::Linear))
      .Append(tweens.To<float>(&back, [&] { return back.value; }, [&](float v) { back.value = v; }, 2, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  tweens.Update(1.25f, 1.25f);
  EXPECT_NEAR(d.value, 0.5f, 1e-5f);     // second loop, half-way through the first step
  EXPECT_NEAR(back.value, 1.5f, 1e-5f);  // on the way back, half-way down the second step
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(d.value, 1.5f, 1e-5f);
  EXPECT_NEAR(back.value, 0.5f, 1e-5f);
  // The total of 2.25 s passes the 2 s end of both sequences. Restart finishes on the last step's
  // end value, and yoyo finishes back at the start.
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(d.value, 2);
  EXPECT_EQ(back.value, 0);
}

// The order of creation matters: the victim's tween is older, so it has already moved in this pass
// when the callback kills it.
TEST_F(TweenManagerTest, CallbacksMayStartAndKillTweens) {
  Dummy second, victim;
  Tween doomed = tweens.To<float>(&victim, [&] { return victim.value; }, [&](float v) { victim.value = v; }, 10, 10)
                     .SetEase(Ease::Linear);
  Value(&d, 1, 0.5f).OnComplete([&] {
    tweens.Kill(&victim);
    tweens.To<float>(&second, [&] { return second.value; }, [&](float v) { second.value = v; }, 1, 1).SetEase(Ease::Linear);
  });
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(victim.value, 0.5f, 1e-5f);  // advanced before the kill in the same pass
  EXPECT_EQ(second.value, 0);               // created during the pass: waits for the next
  EXPECT_FALSE(doomed.IsActive());
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(second.value, 0.5f, 1e-5f);
  EXPECT_NEAR(victim.value, 0.5f, 1e-5f);
}

TEST_F(TweenManagerTest, CompletingItselfFromItsOwnUpdateIsSafe) {
  int completions = 0;
  Tween t;
  // The callback captures t by reference, so t must be declared before the tween is built and
  // assigned to it. Completing from within the tween's own update must still report completion
  // just once.
  t = Value(&d, 1, 1).OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completions; });
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(d.value, 1);
  EXPECT_EQ(completions, 1);
  tweens.Update(1, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, HandlesOfEndedTweensStayInertWhenTheirSlotIsReused) {
  Tween old = Value(&d, 1, 0.1f);
  tweens.Update(0.2f, 0.2f);
  Tween fresh = Value(&d, 5, 1);
  // Confirms that the slot really is reused; without that, the calls on the old handle would prove
  // nothing.
  EXPECT_EQ(fresh.id().index, old.id().index);
  old.Kill();
  old.SetEase(Ease::OutBack);
  EXPECT_TRUE(fresh.IsActive());
  tweens.Update(0.5f, 0.5f);
  // Half-way from 1 to 5 is 3 on a linear curve. Had the stale handle got through, the tween would
  // be dead or following OutBack.
  EXPECT_NEAR(d.value, 3, 1e-5f);
}

TEST_F(TweenManagerTest, DelayedCallAndValueTween) {
  std::vector<float> seen;
  tweens.DelayedCall(&d, 0.5f, [this] { calls.push_back("called"); });
  tweens.Float(&d, 10, 20, 1, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  tweens.Update(0.25f, 0.25f);
  EXPECT_TRUE(calls.empty());
  tweens.Update(0.75f, 0.75f);
  EXPECT_EQ(calls, std::vector<std::string>{"called"});
  // Exactly two values, one for each update: creating the tween must not call the setter with the
  // start value.
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 20}));
}

// Both appends must be turned away without effect: the sequence stays at zero length, and the
// running tween carries on by itself.
TEST_F(TweenManagerTest, RefusesToNestAStartedTweenOrASequenceInItself) {
  Tween started = Value(&d, 1, 1);
  tweens.Update(0.1f, 0.1f);
  Sequence s = tweens.CreateSequence();
  s.Append(started);
  s.Append(s);
  EXPECT_EQ(s.Duration(), 0);
  EXPECT_TRUE(started.IsPlaying());
}

}  // namespace
}  // namespace mg
