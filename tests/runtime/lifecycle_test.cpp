/*
 * Pins down when components receive their life-cycle calls, and when objects and the handles to
 * them end. Most tests attach a Journal, which appends each call to the shared list, then run
 * frames or change the object and compare the list with the exact expected order. Clearing the
 * list between steps limits a comparison to what the last step caused. Short frame times are
 * chosen on purpose, since a frame that completes a fixed step would add FixedUpdate to the list.
 * The later tests let callbacks create or destroy objects during teardown.
 */
#include <gtest/gtest.h>

#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

using Calls = std::vector<std::string>;

class Lifecycle : public EngineTest {
 protected:
  Calls calls;
  // Under an active parent, or none, Awake and OnEnable are already in the list when this returns.
  Journal* Make(const std::string& label, Transform* parent = nullptr) {
    return GameObject::Create(label, parent)->AddComponent<Journal>(&calls, label);
  }
  // Calls of one label, in order.
  Calls Of(const std::string& label) const {
    Calls out;
    // The colon is part of the prefix, so label "a" does not pick up calls of a label such as
    // "ab". "a:Start" comes out as "Start".
    for (auto& c : calls)
      if (c.rfind(label + ":", 0) == 0) out.push_back(c.substr(label.size() + 1));
    return out;
  }
};

TEST_F(Lifecycle, FirstFrameRunsStartBeforeUpdateAndFixedStepsOnTheirOwnClock) {
  Make("a");
  EXPECT_EQ(Of("a"), (Calls{"Awake", "OnEnable"}));
  // 0.02 s is enough for one fixed step, and Start has to come before it as well as before Update.
  engine.RunFrame(0.02f);
  EXPECT_EQ(Of("a"), (Calls{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
  calls.clear();
  engine.RunFrame(0.01f);  // less than a fixed step: no FixedUpdate
  EXPECT_EQ(Of("a"), (Calls{"Update", "LateUpdate"}));
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Calls* calls;
    explicit Spawner(Calls* c) : calls(c) {}
    // Without this flag the second frame would make another child, whose calls carry the same
    // label and would spoil the list.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GameObject::Create("child")->AddComponent<Journal>(calls, "child");
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>(&calls);
  engine.RunFrame(0.005f);
  // The child wakes at once but gets neither Update nor LateUpdate in the frame that made it.
  EXPECT_EQ(Of("child"), (Calls{"Awake", "OnEnable"}));
  engine.RunFrame(0.005f);
  EXPECT_EQ(Of("child"), (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringFrameTakesEffectAtItsEnd) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      Destroy(victim.Get());
      // Still readable until the end of the frame.
      EXPECT_TRUE(victim);
    }
  };
  Journal* a = Make("a");
  Ref<GameObject> victim = a->gameObject();
  engine.RunFrame(0.005f);
  calls.clear();
  // The killer is made after the first frame and the clear, so the list holds only the calls of
  // the frame in which the victim dies.
  GameObject::Create("killer")->AddComponent<Killer>()->victim = victim;
  engine.RunFrame(0.005f);
  EXPECT_FALSE(victim);
  // The killer runs after the victim (creation order), so the victim had its Update.
  EXPECT_EQ(Of("a"), (Calls{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAParentEndsItsChildrenAndTheirHandles) {
  // The child is never destroyed directly; both of its handles have to turn false through the
  // parent alone.
  Journal* parent = Make("p");
  Journal* child = Make("c", parent->transform());
  Ref<Journal> childRef = child;
  Ref<GameObject> childObj = child->gameObject();
  Destroy(parent->gameObject());  // between frames: at once
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childObj);
  EXPECT_EQ(Of("c"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, DestroyAfterDelayUsesScaledTime) {
  Ref<GameObject> obj = GameObject::Create("x");
  Destroy(obj.Get(), 0.5f);
  // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay. The 100 frames at scale 0 add
  // nothing, and the last 6 bring the total to 0.52 s.
  Frames(20, 0.02f);
  EXPECT_TRUE(obj);
  Time::SetTimeScale(0);
  Frames(100, 0.02f);
  EXPECT_TRUE(obj);
  Time::SetTimeScale(1);
  Frames(6, 0.02f);
  EXPECT_FALSE(obj);
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationDoesNotRestart) {
  Journal* parent = Make("p");
  Make("c", parent->transform());
  engine.RunFrame(0.01f);
  calls.clear();
  parent->gameObject()->SetActive(false);
  // Disabling reports the child before the parent, while enabling below reports the parent first.
  // Neither Awake nor Start appears a second time.
  EXPECT_EQ(calls, (Calls{"c:OnDisable", "p:OnDisable"}));
  engine.RunFrame(0.01f);
  EXPECT_EQ(calls.size(), 2u);  // no Update while inactive
  calls.clear();
  parent->gameObject()->SetActive(true);
  engine.RunFrame(0.01f);
  EXPECT_EQ(calls, (Calls{"p:OnEnable", "c:OnEnable", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentOfAnInactiveObjectWakesOnFirstActivation) {
  GameObject* obj = GameObject::Create("x");
  obj->SetActive(false);
  // Adding a component to an inactive object must not wake it; Awake waits for the activation.
  obj->AddComponent<Journal>(&calls, "x");
  EXPECT_TRUE(calls.empty());
  obj->SetActive(true);
  EXPECT_EQ(Of("x"), (Calls{"Awake", "OnEnable"}));
}

TEST_F(Lifecycle, BuildScopeDelaysAwakeUntilTheBuilderFilledTheFields) {
  struct NeedsField : Component {
    int field = 0;
    // -1 means that Awake has not run. A 0 after the scope would mean that it ran before the field
    // was filled.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = field; }
  };
  NeedsField* c;
  {
    // Awake is held back until this scope closes, so c->field can still be set after AddComponent.
    Engine::BuildScope scope;
    c = GameObject::Create("x")->AddComponent<NeedsField>();
    c->field = 7;
    EXPECT_EQ(c->seenInAwake, -1);
  }
  EXPECT_EQ(c->seenInAwake, 7);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateButKeepsItsObject) {
  Journal* a = Make("a");
  engine.RunFrame(0.01f);
  calls.clear();
  a->SetEnabled(false);
  engine.RunFrame(0.01f);
  // OnDisable comes from SetEnabled itself, and the frame adds no Update. OnEnable is likewise
  // expected without running another frame.
  EXPECT_EQ(calls, (Calls{"a:OnDisable"}));
  a->SetEnabled(true);
  EXPECT_EQ(calls, (Calls{"a:OnDisable", "a:OnEnable"}));
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
  Journal* a = Make("a");
  // Taken before the component is destroyed, because a must not be used afterwards.
  GameObject* obj = a->gameObject();
  Destroy(a);
  EXPECT_EQ(obj->GetComponent<Journal>(), nullptr);
  EXPECT_EQ(Of("a"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, FindByPathNameAndTagSeesActiveObjectsOnly) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* btn = GameObject::Create("okBtn", panel->transform());
  btn->tag = "Player";
  EXPECT_EQ(GameObject::Find("Canvas/Panel/okBtn"), btn);
  // A bare name finds an object at any depth, whereas a path names each step from the root.
  EXPECT_EQ(GameObject::Find("okBtn"), btn);
  EXPECT_EQ(GameObject::FindWithTag("Player"), btn);
  EXPECT_EQ(btn->GetPath(), "Canvas/Panel/okBtn");
  EXPECT_EQ(root->transform()->Find("Panel/okBtn"), btn->transform());
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/okBtn"), nullptr);
  EXPECT_EQ(GameObject::Find("okBtn"), nullptr);
  EXPECT_EQ(root->transform()->Find("Panel/okBtn"), btn->transform());  // children search includes inactive
}

// Regressions: callbacks that destroy or create objects while others are being destroyed.
struct DestroysOther : Component {
  Ref<GameObject> other;
  void OnDestroy() override { Destroy(other.Get()); }
};

struct MakesChildOnDestroy : Component {
  // The new object hangs under the transform that is being destroyed. Its Journal has a null list
  // and so records nothing.
  void OnDestroy() override { GameObject::Create("late", transform())->AddComponent<Journal>(nullptr, "late"); }
};

TEST_F(Lifecycle, SceneUnloadSurvivesOneRootDestroyingAnother) {
  engine.RegisterScene("A", [] {
    GameObject* second = GameObject::Create("second");
    GameObject::Create("first")->AddComponent<DestroysOther>()->other = second;
    // "second" was created first; moving it behind "first" lets an unload in sibling order reach
    // the destroyer while its victim is still waiting its turn.
    second->transform()->SetAsLastSibling();
  });
  engine.RegisterScene("B", [] {});
  engine.LoadScene("A");
  engine.LoadScene("B");
  // B builds nothing, so the count is 0 unless something of A was carried over.
  EXPECT_EQ(engine.activeScene()->objectCount(), 0u);
}

TEST_F(Lifecycle, ObjectMadeUnderADyingParentGoesWithIt) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<MakesChildOnDestroy>();
  Destroy(parent);
  // The object created in OnDestroy counts too, so 0 means that it went together with its parent.
  EXPECT_EQ(engine.activeScene()->objectCount(), 0u);
  engine.RegisterScene("B", [] {});
  engine.LoadScene("B");
  Frames(2);  // no component of a deleted object may be walked
}

TEST_F(Lifecycle, InactiveObjectActivatedInsideABuildScopeStillWakes) {
  GameObject* pooled = GameObject::Create("pooled");
  pooled->SetActive(false);
  pooled->AddComponent<Journal>(&calls, "p");
  {
    Engine::BuildScope scope;
    // The component was added while the object was inactive, so its first activation falls inside
    // the scope. Awake and OnEnable must still arrive, once each and before Start.
    pooled->SetActive(true);
  }
  engine.RunFrame(0.005f);
  EXPECT_EQ(Of("p"), (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

}  // namespace
}  // namespace mg::test
