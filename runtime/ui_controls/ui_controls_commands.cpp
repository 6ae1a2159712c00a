/*
 * Lets a script drive the running UI as a player would and then check what it shows. Click and
 * Type find their target, test that a player could really reach it, queue input events and run
 * frames so the event system handles them. The expectations and the dump decorator read components
 * and send no input. ScreenCentre is the shared step that turns an object into a screen point,
 * both for Click and for the finder handed to the runner. InstallUiControls supplies the UI
 * raycast for the event system.
 */
#include <algorithm>
#include <cstdio>

#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/event_system.h"
#include "runtime/input/execute_events.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"
#include "runtime/render/camera.h"
#include "runtime/render/text_layout.h"
#include "runtime/render/text_mesh.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/input_field.h"
#include "runtime/ui_controls/layout_check.h"
#include "runtime/ui_controls/selectable.h"
#include "runtime/ui_controls/slider.h"
#include "runtime/ui_controls/toggle.h"
#include "runtime/ui_controls/ui_controls_install.h"

namespace mg {
namespace {

// Keeps a value on one line of script output: quotes and backslashes gain a backslash, and a line
// break becomes the two characters \n. For example, say "hi" comes out as "say \"hi\"".
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Only the text of each run is kept, so the size 1 and the white passed to the parser have no
// effect on the result.
std::string PlainText(const std::string& rich) {
  std::string out;
  for (const TextRun& run : ParseRichText(rich, 1, Color::White())) out += run.text;
  return out;
}

// The text `expect text` compares; false when the object shows none.
bool TextOf(GameObject* g, std::string& out) {
  // The order decides which text wins. An input field comes first so that its value is compared,
  // and the search below the object comes last, so that a button without a text of its own answers
  // with its label.
  if (auto* field = g->GetComponent<InputField>()) {
    out = field->text();
    return true;
  }
  if (auto* text = g->GetComponent<Text>()) {
    out = text->text;
    return true;
  }
  if (auto* label = g->GetComponent<TextMesh>()) {
    out = label->text;
    return true;
  }
  if (auto* text = g->GetComponentInChildren<Text>()) {
    out = text->text;
    return true;
  }
  return false;
}

// Where a click on g lands, in screen space.
bool ScreenCentre(GameObject* g, Vec2& out, std::string& why) {
  // A rect transform that belongs to no canvas falls through to the camera path below, like any
  // world object.
  if (RectTransform* rt = GetRectTransform(g->transform()); rt && rt->canvas()) {
    Canvas::RefreshAll();
    out = rt->WorldRect().Center();
    return true;
  }
  Camera* camera = Camera::main();
  if (!camera) {
    why = "it is not on a canvas and there is no camera to find it on screen";
    return false;
  }
  Vec3 p = camera->WorldToScreenPoint(g->transform()->position());
  out = {p.x, p.y};
  return true;
}

bool IsWithin(GameObject* inner, GameObject* outer) {
  return inner && outer && inner->transform()->IsChildOf(outer->transform());
}

// All checks come before the first event is queued, so a click that ends in an error has sent no
// input and advanced no frame.
ScriptOutcome Click(ScriptRunner& r, const ScriptLine& l) {
  if (l.args.size() != 1) return ScriptOutcome::Error("click needs PATH");
  const std::string& path = l.args[0];
  std::string why;
  GameObject* target = ScriptRunner::FindObject(path, &why);
  if (!target) return ScriptOutcome::Error("click " + path + ": " + why);
  InputSystem* input = r.engine().GetSystem<InputSystem>();
  if (!input) return ScriptOutcome::Error("no input system is installed");

  // A target without a Selectable of its own borrows the one on the object that handles its click.
  // Clicking the label inside a disabled button is therefore refused just like clicking the
  // button.
  GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  Selectable* control = target->GetComponent<Selectable>();
  if (!control && handler) control = handler->GetComponent<Selectable>();
  if ((control && !control->IsInteractable()) || !CanvasGroup::Effective(target).interactable)
    return ScriptOutcome::Error("click " + path + ": it is not interactable");

  Vec2 centre;
  if (!ScreenCentre(target, centre, why)) return ScriptOutcome::Error("click " + path + ": " + why);
  const Vec2i screen = r.engine().screenSize();
  // The edges themselves count as on screen: with a width of 600, x = 600 passes and x = 600.5 is
  // an error.
  if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(screen.x) || centre.y > static_cast<float>(screen.y))
    return ScriptOutcome::Error("click " + path + ": its centre is off the screen");
  GameObject* hit = input->eventSystem().RaycastAt(centre);
  if (!hit) return ScriptOutcome::Error("click " + path + ": nothing at its centre takes the pointer");
  // The hit may be the target or something below it, such as a button's label. A hit elsewhere
  // means another object would receive the press, so the error names that object.
  if (!IsWithin(hit, target))
    return ScriptOutcome::Error("click " + path + ": " + hit->GetPath() + " covers its centre");

  // The raycast above takes the point as ScreenCentre gives it, while queued events use a top-left
  // origin, so only the events get the converted point.
  Vec2 at = input->ToTopLeft(centre);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, at, 0));
  // Press and release each get a frame of their own. The point is not computed again, so the
  // release lands where the press did even if the object moves in between.
  r.AdvanceFrames(1);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, at, 0));
  r.AdvanceFrames(1);
  return ScriptOutcome::Ok();
}

// Takes the rest of the line rather than the split arguments, so a text of several words is typed
// as one.
ScriptOutcome Type(ScriptRunner& r, const ScriptLine& l) {
  if (l.rest.empty()) return ScriptOutcome::Error("text needs STRING");
  InputSystem* input = r.engine().GetSystem<InputSystem>();
  if (!input) return ScriptOutcome::Error("no input system is installed");
  GameObject* selected = input->eventSystem().currentSelectedGameObject();
  auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
  // Being selected is not enough, the field must also be focused. A script gets there by clicking
  // the field first.
  if (!field || !field->isFocused()) return ScriptOutcome::Error("text: no input field has the focus (click one first)");
  input->Queue(InputEvent::TypedText(l.rest));
  r.AdvanceFrames(1);
  return ScriptOutcome::Ok();
}

// A missing object or one without text is a script error, while a different text is a failed
// expectation. The two outcomes stay apart so a mistyped path is not taken for a wrong text.
ScriptOutcome ExpectText(ScriptRunner&, const ScriptLine& l) {
  // The first argument is the word "text" itself. In `expect text Menu/Title Hello world` the path
  // is args[1], and the wanted text is what follows the first two arguments.
  if (l.args.size() < 2) return ScriptOutcome::Error("expect text needs PATH STRING");
  const std::string& path = l.args[1];
  std::string want = l.RestAfter(2);
  std::string why;
  GameObject* g = ScriptRunner::FindObject(path, &why);
  if (!g) return ScriptOutcome::Error("expect text " + path + ": " + why);
  std::string have;
  if (!TextOf(g, have)) return ScriptOutcome::Error("expect text " + path + ": it shows no text");
  if (have == want || PlainText(have) == want) return ScriptOutcome::Ok();
  return ScriptOutcome::Failed(path + " shows " + Quoted(have) + ", expected " + Quoted(want));
}

// `expect layout`: the screen as it stands keeps the layout rule; every fault is printed.
ScriptOutcome ExpectLayout(ScriptRunner& r, const ScriptLine& l) {
  // The single argument allowed is the word "layout".
  if (l.args.size() != 1) return ScriptOutcome::Error("expect layout takes no arguments");
  std::vector<LayoutProblem> problems = CheckLayout();
  if (problems.empty()) return ScriptOutcome::Ok();
  for (const LayoutProblem& p : problems) r.Print("layout: " + p.path + ": " + p.what);
  const Vec2i window = r.engine().windowSize();
  return ScriptOutcome::Failed(std::to_string(problems.size()) + " layout problem(s) at " + std::to_string(window.x) +
                               "x" + std::to_string(window.y) + ", first: " + problems.front().path + ": " +
                               problems.front().what);
}

// Each part starts with a space so the parts can simply be joined, and an object with none of
// these components gives an empty string. Unlike TextOf this does not look at children, so a
// parent does not repeat its child's text.
std::string Decorate(GameObject* g) {
  std::string out;
  if (auto* field = g->GetComponent<InputField>()) out += " text=" + Quoted(field->text());
  else if (auto* text = g->GetComponent<Text>()) out += " text=" + Quoted(text->text);
  else if (auto* label = g->GetComponent<TextMesh>()) out += " text=" + Quoted(label->text);  // world-space
  if (auto* control = g->GetComponent<Selectable>())
    out += std::string(" interactable=") + (control->IsInteractable() ? "true" : "false");
  if (auto* toggle = g->GetComponent<Toggle>()) out += std::string(" isOn=") + (toggle->isOn() ? "true" : "false");
  if (auto* slider = g->GetComponent<Slider>()) {
    char value[32];
    // %g prints six significant digits at most, so even a value like -1.23457e+38 fits the 32
    // bytes with its label.
    std::snprintf(value, sizeof value, " value=%g", static_cast<double>(slider->value()));
    out += value;
  }
  // A filled image (a gauge, a timer) shows the part fillAmount says; 0..1 as it is drawn.
  if (auto* image = g->GetComponent<UiImage>(); image && image->type == UiImage::Type::Filled) {
    char fill[32];
    // A fillAmount of 1.3 prints as fill=1.
    std::snprintf(fill, sizeof fill, " fill=%g", static_cast<double>(std::clamp(image->fillAmount, 0.0f, 1.0f)));
    out += fill;
  }
  return out;
}

}  // namespace

void InstallUiControls(Engine& engine) {
  InputSystem* input = InstallInput(engine);
  // Only the first hit counts, and an empty list means that no graphic takes the pointer. The
  // lambda captures nothing, so it may outlive this call.
  input->eventSystem().SetUiRaycaster([](Vec2 screenPoint) -> GameObject* {
    std::vector<UiHit> hits = UiRaycast(screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic->gameObject();
  });
}

void InstallUiControlCommands(ScriptRunner& runner) {
  runner.AddCommand("click", Click);
  runner.AddCommand("text", Type);
  runner.AddExpectation("text", ExpectText);
  runner.AddExpectation("layout", ExpectLayout);
  runner.AddDumpDecorator(Decorate);
  // The runner keeps a function that refers back to the runner, so the reference must stay valid
  // for as long as the function can be called. The reason for a failure is dropped here: the
  // caller just gets no point.
  runner.SetScreenPointFinder([&runner](GameObject* g) -> std::optional<Vec2> {
    Vec2 centre;
    std::string why;
    InputSystem* input = runner.engine().GetSystem<InputSystem>();
    if (!input || !ScreenCentre(g, centre, why)) return std::nullopt;
    return input->ToTopLeft(centre);
  });
}

}  // namespace mg
