#pragma once
// Wiring of the UI controls into the program: the UI raycast behind the event system, and the
// script commands that click, type and check texts.
namespace mg {

class Engine;
class ScriptRunner;

// Installs the input system when missing and points its event system at the UI raycast: the
// topmost graphic with raycastTarget under the pointer whose canvas groups block raycasts.
void InstallUiControls(Engine& engine);

// click PATH: press and release on the centre of the active object at PATH (its rect on screen,
//   or a world object's position through the main camera). A script error (exit 2) when the
//   object is absent or inactive, when it or the control that would take the click is not
//   interactable, or when something else covers its centre.
// text STRING: types the rest of the line into the input field that has the focus.
// expect text PATH STRING: the object's text (an input field's text, else its own Text, else
//   the first Text below it) is STRING, as written or with its rich-text tags removed.
// dump decorators: ` text="…"` for texts and input fields, ` interactable=…` for controls,
//   ` isOn=…` for toggles, ` value=…` for sliders.
void InstallUiControlCommands(ScriptRunner& runner);

}  // namespace mg
