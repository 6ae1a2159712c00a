// The panel stack and the compositor that shows and hides panels with it.
#include <gtest/gtest.h>

#include "falling_blocks/eluosi_block_my_stack.h"
#include "falling_blocks/eluosi_block_ui_compositor.h"
#include "runtime/log.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

using IntStack = ELuoSiBlockMyStack<const int*>;
// The stack under test holds pointers, so only the addresses matter: twelve equal zeros still
// serve as twelve distinct items.
const int kItems[12] = {};

TEST(FallingBlocksStack, ArrayDoublesSoThatOneSlotStaysFree) {
  // Each pair is a push count and the array length expected after it, taken on both sides of a
  // growth: three items leave the length at 5, the fourth makes it 10, eight still fit in 10, and
  // the ninth makes it 20.
  const std::pair<int, int> cases[] = {{0, 5}, {3, 5}, {4, 10}, {8, 10}, {9, 20}, {12, 20}};
  for (auto [pushes, length] : cases) {
    IntStack stack;
    for (int i = 0; i < pushes; ++i) EXPECT_EQ(stack.Push(&kItems[i]), &kItems[i]);
    EXPECT_EQ(stack.Size(), pushes);
    EXPECT_EQ(stack.ArrayLength(), length) << pushes;
    // The slot just above the top must exist and be null at every size, which holds only while the
    // length stays greater than the item count.
    EXPECT_EQ(stack.Slot(pushes), nullptr);
  }
}

TEST(FallingBlocksStack, RemovingTheMiddleItemKeepsTheOrderAndEmptiesTheFreedSlot) {
  IntStack stack;
  const int *a = &kItems[0], *b = &kItems[1], *c = &kItems[2];
  stack.Push(a);
  stack.Push(b);
  stack.Push(c);
  // Taking b out of slot 1 has to move c down from slot 2 and null the slot it left, or c would
  // appear twice in the array.
  EXPECT_TRUE(stack.Remove(b));
  EXPECT_EQ(stack.Size(), 2);
  EXPECT_EQ(stack.Slot(0), a);
  EXPECT_EQ(stack.Slot(1), c);
  EXPECT_EQ(stack.Slot(2), nullptr);
  EXPECT_FALSE(stack.Remove(b));
  EXPECT_EQ(stack.Pop(), c);
  EXPECT_EQ(stack.Slot(1), nullptr);
  EXPECT_EQ(stack.Peek(), a);
}

TEST(FallingBlocksStack, NoneAndEmptyAreRefusedQuietly) {
  IntStack stack;
  EXPECT_EQ(stack.Push(nullptr), nullptr);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(stack.Pop(), nullptr);
  EXPECT_EQ(stack.Peek(), nullptr);
  EXPECT_FALSE(stack.Remove(&kItems[0]));
  // Unused slots hold null, so a null argument must not count as a match for one of them.
  EXPECT_FALSE(stack.Remove(nullptr));
  stack.Push(&kItems[0]);
  stack.Clear();
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(stack.Slot(0), nullptr);
}

TEST(FallingBlocksStack, EnumeratesFromTheTopAndCannotBeReset) {
  IntStack stack;
  for (int i = 0; i < 3; ++i) stack.Push(&kItems[i]);
  std::vector<const int*> seen;
  for (const int* item : stack) seen.push_back(item);
  EXPECT_EQ(seen, (std::vector<const int*>{&kItems[2], &kItems[1], &kItems[0]}));
  // A new enumerator stands before the first item, so MoveNext has to succeed once before Current
  // is read.
  IntStack::Enumerator e = stack.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), &kItems[2]);
  LogCapture log;
  EXPECT_FALSE(e.Reset());
  EXPECT_TRUE(log.ContainsError("not supported"));
}

// Records whether it is shown and how often Show ran.
class FakePanel : public ELuoSiBlockBasePanel {
 public:
  ELuoSiBlockBasePanel* Show() override {
    shown = true;
    // The count tells a repeated Show from a panel that merely stayed visible.
    ++shows;
    return this;
  }
  void Init() override {}
  void Hide() override { shown = false; }
  void Destroy() override {}
  bool shown = false;
  int shows = 0;
};

class Compositor : public EngineTest {
 protected:
  FakePanel* Panel(const char* name, bool staysOnStack) {
    auto* p = GameObject::Create(name)->AddComponent<FakePanel>();
    // This flag decides whether a covered panel keeps its place; it is unrelated to the fixture's
    // own stack below.
    p->stack = staysOnStack;
    return p;
  }
  // Declared before the compositor, which is constructed from it; members are initialised in
  // declaration order.
  ELuoSiBlockPanelStack stack;
  ELuoSiBlockUICompositor compositor{stack};
};

TEST_F(Compositor, APanelThatStaysIsShownAgainWhenThePanelOverItCloses) {
  FakePanel* setting = Panel("setting", true);
  FakePanel* gameOver = Panel("gameOver", false);
  compositor.PushPanel(setting);
  compositor.PushPanel(gameOver);
  EXPECT_FALSE(setting->shown);
  EXPECT_TRUE(gameOver->shown);
  EXPECT_EQ(stack.Size(), 2);
  compositor.PopPanel();
  EXPECT_FALSE(gameOver->shown);
  EXPECT_TRUE(setting->shown);
  EXPECT_EQ(stack.Size(), 1);
}

TEST_F(Compositor, APanelThatDoesNotStayLeavesTheStackWhenCovered) {
  FakePanel* gameOver = Panel("gameOver", false);
  FakePanel* setting = Panel("setting", true);
  compositor.PushPanel(gameOver);
  compositor.PushPanel(setting);
  EXPECT_FALSE(gameOver->shown);
  // Covering gameOver removed it, so the pop below uncovers nothing to show.
  EXPECT_EQ(stack.Size(), 1);
  compositor.PopPanel();
  EXPECT_FALSE(setting->shown);
  EXPECT_FALSE(gameOver->shown);
  EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(Compositor, TheTopIsNotShownTwiceAndALowerPanelIsLifted) {
  FakePanel* a = Panel("a", true);
  FakePanel* b = Panel("b", true);
  compositor.PushPanel(a);
  compositor.PushPanel(a);
  EXPECT_EQ(a->shows, 1);
  compositor.PushPanel(b);
  // Here a lies under b, so it moves to the top instead of being added again: the size stays 2,
  // and b is hidden but keeps its place.
  compositor.PushPanel(a);
  EXPECT_EQ(stack.Size(), 2);
  EXPECT_EQ(stack.Peek().Get(), a);
  EXPECT_FALSE(b->shown);
  compositor.ClearAllPanel();
  EXPECT_FALSE(a->shown);
  EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(Compositor, PanelsOfAGoneSceneAreDropped) {
  FakePanel* old = Panel("old", true);
  compositor.PushPanel(old);
  Destroy(old->gameObject());
  // The frame runs before the next push, so the compositor meets an entry whose panel is already
  // gone.
  Frames(1);
  FakePanel* fresh = Panel("fresh", false);
  compositor.PushPanel(fresh);
  // The old entry is dropped even though its panel was marked to stay.
  EXPECT_EQ(stack.Size(), 1);
  compositor.PopPanel();
  EXPECT_TRUE(stack.IsEmpty());
}

}  // namespace
}  // namespace mg::test
