// Best fit: a label that would be cut shrinks to the largest size that fits, down to a floor;
// what overflows even there is logged once with the object's path.
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

class BestFit : public UiTest {
 protected:
  // Wrapping is off by default here, so a long text stays on one line and the box width sets the
  // limit. The object is always called "label", which the path check in the log test relies on.
  Text* Label(const std::string& s, Vec2 box, int size) {
    RectTransform* rt = MakeRect("label");
    rt->SetSizeDelta(box);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
};

TEST_F(BestFit, ShrinksACounterThatWouldBeCutUntilEveryDigitFits) {
  Text* t = Label("1,234,567,890", {300, 100}, 60);
  EXPECT_LT(t->fittedFontSize(), 60);
  EXPECT_GE(t->fittedFontSize(), t->BestFitMinSize());
  EXPECT_FALSE(t->overflows());
  // One unit of slack is allowed on the measured width.
  EXPECT_LE(t->Layout().size.x, 300 + 1.0f);
  // Ten digits and three commas make 13 glyphs; fewer would mean the text was cut instead of
  // shrunk.
  EXPECT_EQ(t->Layout().glyphs.size(), 13u) << "every digit and separator is drawn";
}

TEST_F(BestFit, KeepsTheSizeOfATextThatFits) {
  Text* t = Label("200", {300, 100}, 60);
  EXPECT_EQ(t->fittedFontSize(), 60);
  EXPECT_FALSE(t->overflows());
}

TEST_F(BestFit, ScalesRichTextSizesAlike) {
  // The first 9 carries its own size of 90 against a base of 60, so the fit must take the tagged
  // size into account as well as the base.
  Text* t = Label("<size=90>9</size>99,999,999", {260, 100}, 60);
  EXPECT_LT(t->fittedFontSize(), 60);
  EXPECT_FALSE(t->overflows());
}

TEST_F(BestFit, ShrinksAWrappedTextUntilItsLinesFitTheHeight) {
  Text* t = Label("一二三四五六七八九十一二三四五六七八九十", {400, 130}, 60);
  // With wrapping on, extra characters go to new lines, so the height of 130 becomes the limit.
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  EXPECT_LT(t->fittedFontSize(), 60);
  EXPECT_FALSE(t->overflows());
  EXPECT_GE(t->Layout().lineCount, 2);
}

TEST_F(BestFit, StopsAtTheFloorAndLogsTheOverflowOnceWithThePath) {
  struct Case { int size; int minSize; int floor; };
  // With no minimum set, the expected floors match half the size, but not under 24 and not above
  // the size itself: 60 gives 30, 40 gives 24, 20 gives 20. A set minimum of 50 is used as it is.
  const Case cases[] = {{60, 0, 30}, {40, 0, 24}, {20, 0, 20}, {60, 50, 50}};
  for (const Case& c : cases) {
    Text* t = Label("x", {100, 100}, c.size);
    t->resizeTextMinSize = c.minSize;
    EXPECT_EQ(t->BestFitMinSize(), c.floor) << c.size << "/" << c.minSize;
    Destroy(t->gameObject());
  }
  Frames(1);

  // Capture starts after the labels above are destroyed, so only the next ones are counted.
  LogCapture log;
  Text* t = Label("这一行字太长了，最小的字号也放不下", {120, 60}, 48);
  EXPECT_TRUE(t->overflows());
  EXPECT_EQ(t->fittedFontSize(), t->BestFitMinSize());
  t->rectTransform()->SetSizeDelta({121, 60});  // laid out again, same string: no second line
  t->Layout();
  int lines = 0;
  // Other log entries are passed over; each overflow line must name the object's path.
  for (const LogEntry& e : log.entries())
    if (e.text.find("ui: text overflows its box") != std::string::npos) {
      ++lines;
      EXPECT_NE(e.text.find("Canvas/label"), std::string::npos) << e.text;
    }
  EXPECT_EQ(lines, 1);

  Text* small = Label("小字也放不下的一行", {60, 40}, 20);  // already at its floor: nothing to shrink
  EXPECT_TRUE(small->overflows());
  EXPECT_EQ(small->fittedFontSize(), 20);
}

TEST_F(BestFit, TurnedOffTheTextKeepsItsSizeAndReportsTheOverflow) {
  Text* t = Label("1,234,567,890", {200, 100}, 60);
  t->resizeTextForBestFit = false;
  // With best fit off the set size is reported unchanged, but the overflow check still works.
  EXPECT_EQ(t->fittedFontSize(), 60);
  EXPECT_TRUE(t->overflows());
}

}  // namespace
}  // namespace mg::test
