// The UI script commands run in-process over a test scene: click, text, expect text, dump
// decorators and the exit statuses 0 (all held), 1 (a check failed) and 2 (a wrong script).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_install.h"
#include "runtime/audio/audio_source.h"
#include "runtime/automation/script_runner.h"
#include "runtime/render/text_mesh.h"
#include "runtime/ui/ui_image.h"
#include "runtime/input/input_install.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui_controls/input_field.h"
#include "ui_controls/controls_fixture.h"

namespace mg::test {
namespace {

// Silence is enough here, because the scripts check that the clip was played by name and not how
// it sounds. The function itself is handed to AudioClips::Register as the clip's source.
PcmClip ShortClip() {
  PcmClip pcm;
  pcm.samples.assign(4410, 0);
  return pcm;
}

// A scene for the scripts to drive: a working button 300 units above the canvas centre, a locked
// one 300 below, and an input field between them. The tests look at the exit status, at what was
// printed to `out` and at `clicks`, which counts real runs of Go's handler.
class UiScriptTest : public ControlsTest {
 protected:
  UiScriptTest() {
    InstallAudio(engine);
    AudioClips::Register("Sounds/Button", ShortClip);
    auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    speaker->playOnAwake = false;
    Ref<AudioSource> sound = speaker;
    Button* go = CreateButton({.name = "Go", .position = {0, 300}, .label = "Go"}, canvas->transform());
    Ref<Text> label = go->GetComponentInChildren<Text>();
    // The label is rewritten with a size tag on purpose, so that a script can check the same text
    // with and without its markup.
    go->onClick.AddListener([this, label, sound] {
      label->text = "<size=50>Clicked " + std::to_string(++clicks) + "</size>";
      sound->PlayOneShot(AudioClips::Load("Sounds/Button"));
    });
    // It is given no label, so it also serves as the object that shows no text.
    Button* locked = CreateButton({.name = "Locked", .position = {0, -300}}, canvas->transform());
    locked->interactable = false;
    CreateInputField({.name = "Name", .position = {0, 0}}, canvas->transform());
    Frames(1);
  }
  // Clips are registered through static calls that take no engine, so without this the clip would
  // still be registered for the tests that follow.
  ~UiScriptTest() override { AudioClips::Clear(); }

  // Runs a whole script and returns its exit status. Each call has a new runner and starts with
  // `out` empty, so a test reads the output of its last script; the scene, the focus and `clicks`
  // carry over from one call to the next.
  int Run(const std::string& script) {
    out.str("");
    ScriptRunner runner(engine, out, 60);
    InstallInputCommands(runner);
    InstallUiControlCommands(runner);
    InstallAudioCommands(runner);
    std::istringstream in(script);
    return runner.Run(in);
  }
  int clicks = 0;
  std::ostringstream out;
};

// A target may be given as a full path or by a bare name such as Name. Clicking the field first
// gives it the focus that `text` needs, and the backspace then takes the final d off "world". Go's
// text passes as the bare words, and its Text child passes with the tags written out.
TEST_F(UiScriptTest, ClickTypeAndCheck) {
  EXPECT_EQ(Run("click Canvas/Go\n"
                "expect text Canvas/Go Clicked 1\n"
                "expect text Canvas/Go/Text <size=50>Clicked 1</size>\n"
                "expect sound Button\n"
                "click Name\n"
                "text 你好 world\n"
                "key backspace\n"
                "expect text Name 你好 worl\n"
                "dump Canvas\n"),
            0)
      << out.str();
  EXPECT_EQ(clicks, 1);
  const std::string dump = out.str();
  // The first pair counts y upwards and the screen pair counts it down from the top. At canvas
  // scale 0.5 a position of 300 is 150 pixels, so Go lies at 480 + 150 = 630, which on a screen
  // 960 high is 960 - 630 = 330 from the top.
  EXPECT_NE(dump.find("Canvas/Go (270.00, 630.00) interactable=true screen=(270,330)\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Canvas/Locked (270.00, 330.00) interactable=false screen=(270,630)\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Canvas/Name (270.00, 480.00) text=\"你好 worl\" interactable=true screen=(270,480)\n"),
            std::string::npos)
      << dump;
  // A dump prints the text with its tags, and an object that is no control has no interactable
  // entry.
  EXPECT_NE(dump.find("Canvas/Go/Text (270.00, 630.00) text=\"<size=50>Clicked 1</size>\" screen=(270,330)\n"),
            std::string::npos)
      << dump;
}

TEST_F(UiScriptTest, DumpShowsWorldLabelsAndGaugeFillsAndQuotedNamesReachThem) {
  // World-space labels (a block's health, the "x3" ball count) and gauges used to dump as
  // bare positions, and no path with a space could be named.
  GameObject* label = GameObject::Create("ball count");
  label->AddComponent<TextMesh>()->text = "x3";
  GameObject* gauge = GameObject::CreateWith<RectTransform>("rocket gauge", canvas->transform());
  auto* fill = gauge->AddComponent<UiImage>();
  // The type is set to Filled because the fill amount has a meaning for that type. 0.25 is exact
  // in a float, so the dump can be compared as plain digits.
  fill->type = UiImage::Type::Filled;
  fill->fillAmount = 0.25f;
  // Quotes are needed for a name with a space, but the value after it is the rest of the line, so
  // `two words` stays whole without them.
  ASSERT_EQ(Run("expect text \"ball count\" x3\n"
                "dump \"ball count\"\n"
                "dump \"Canvas/rocket gauge\"\n"
                "expect active \"rocket gauge\"\n"
                "setpref \"a key\" two words\n"
                "expect pref \"a key\" two words\n"
                "pref \"a key\"\n"),
            0)
      << out.str();
  const std::string dump = out.str();
  EXPECT_NE(dump.find("[script] ball count (0.00, 0.00) text=\"x3\""), std::string::npos) << dump;
  // The gauge was given no position, so it sits at the canvas centre, pixel 270, 480.
  EXPECT_NE(dump.find("[script] Canvas/rocket gauge (270.00, 480.00) fill=0.25"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[script] pref a key = two words"), std::string::npos) << dump;
}

// `args` leaves out the command word. RestAfter(1) is the raw line after the first argument, for
// commands whose last argument is free text.
TEST(ScriptWords, QuotesNameWordsWithSpacesAndEverythingElseReadsAsBefore) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
    const char* restAfterOne;
  };
  // A quote groups words when it is closed and the word ends there; otherwise it is an ordinary
  // character, so `"a"b` stays one word with its quotes and an unclosed name splits at the space.
  // An unquoted # ends the arguments, yet RestAfter still returns it, so free text may hold one.
  const Case cases[] = {
      {"click Canvas/Go", {"Canvas/Go"}, ""},
      {"click \"Canvas/My Button\"", {"Canvas/My Button"}, ""},
      {"setpref \"a key\" 5", {"a key", "5"}, "5"},
      {"setpref name Tom Lee", {"name", "Tom", "Lee"}, "Tom Lee"},
      {"dump \"say \\\"hi\\\"\"", {"say \"hi\""}, ""},
      {"click \"unclosed name", {"\"unclosed", "name"}, "name"},
      {"click \"a\"b", {"\"a\"b"}, ""},
      {"click Go # a comment", {"Go"}, "# a comment"},
      {"click \"#not a comment\"", {"#not a comment"}, ""},
  };
  for (const Case& c : cases) {
    ScriptLine line = ScriptRunner::Parse(c.line, 1);
    EXPECT_EQ(line.args, c.args) << c.line;
    EXPECT_EQ(line.RestAfter(1), c.restAfterOne) << c.line;
  }
}

// Feeds the dumped screen point back into `tap`: if the two commands counted y from different
// edges, the tap would land on Locked at 630 instead of Go at 330.
TEST_F(UiScriptTest, DumpShowsThePointATapHits) {
  ASSERT_EQ(Run("dump Canvas/Go\n"), 0) << out.str();
  const std::string line = out.str();
  const size_t at = line.find("screen=(");
  // This must stop the test, because `at` is used below as an offset into the line.
  ASSERT_NE(at, std::string::npos) << line;
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(line.c_str() + at, "screen=(%d,%d)", &x, &y), 2) << line;
  EXPECT_EQ(Run("tap " + std::to_string(x) + " " + std::to_string(y) + "\n"), 0) << out.str();
  EXPECT_EQ(clicks, 1);
}

// The first check sees "Clicked 1" and fails, the second sees "Clicked 2" and holds. The status is
// still 1, so a later success does not clear an earlier failure.
TEST_F(UiScriptTest, FailedTextCheckExitsWithOne) {
  EXPECT_EQ(Run("click Go\nexpect text Go Clicked 2\nclick Go\nexpect text Go Clicked 2\n"), 1) << out.str();
  EXPECT_NE(out.str().find("Go shows \"<size=50>Clicked 1</size>\", expected \"Clicked 2\""), std::string::npos)
      << out.str();
  EXPECT_EQ(clicks, 2);  // the script went on after the failed check
}

// One script that must stop with status 2, and a part of the message that must explain it. `name`
// becomes the end of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct WrongScript {
  const char* name;
  const char* script;
  const char* why;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const WrongScript& c, std::ostream* os) { *os << c.name; }
};

// UiScriptTest already descends from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class UiScriptErrors : public UiScriptTest, public testing::WithParamInterface<WrongScript> {};

TEST_P(UiScriptErrors, ExitWithTwo) {
  EXPECT_EQ(Run(GetParam().script), 2) << out.str();
  EXPECT_NE(out.str().find(GetParam().why), std::string::npos) << out.str();
  EXPECT_EQ(clicks, 0);
}

// Asking for the text of an object that has none is a wrong script, status 2, whereas a text that
// differs is a failed check, status 1.
INSTANTIATE_TEST_SUITE_P(
    Scripts, UiScriptErrors,
    testing::Values(WrongScript{"not_interactable", "click Locked\n", "Locked: it is not interactable"},
                    WrongScript{"absent", "click Canvas/Nothing\n", "no active object at \"Canvas/Nothing\""},
                    WrongScript{"no_focus", "text hello\n", "no input field has the focus"},
                    WrongScript{"no_text", "expect text Locked x\n", "shows no text"},
                    WrongScript{"missing_path", "expect text\n", "expect text needs PATH STRING"}),
    [](const auto& p) { return std::string(p.param.name); });

// A script click respects what lies in front of the button. The final count of 1 also shows that
// the refused click did not reach the handler.
TEST_F(UiScriptTest, ClickOnAButtonBehindAPopupIsAScriptError) {
  GameObject* cover = GameObject::CreateWith<RectTransform>("Cover", canvas->transform());
  static_cast<RectTransform*>(cover->transform())->Stretch();
  cover->AddComponent<UiImage>();
  EXPECT_EQ(Run("click Go\n"), 2);
  EXPECT_NE(out.str().find("Canvas/Cover covers its centre"), std::string::npos) << out.str();
  // The cover stays in place and active; it just stops catching pointer hits, and that is enough
  // to let the click through.
  cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Run("click Go\n"), 0) << out.str();
  EXPECT_EQ(clicks, 1);
}

// Clicking an object that is switched off counts as a wrong script, the same as clicking a path
// that does not exist, and not as a failed check.
TEST_F(UiScriptTest, InactiveTargetIsAScriptError) {
  GameObject::Find("Canvas/Go")->SetActive(false);
  EXPECT_EQ(Run("expect inactive Canvas/Go\nclick Canvas/Go\n"), 2) << out.str();
}

}  // namespace
}  // namespace mg::test
