#pragma once
// Wiring of the input layer into the program: the system in the frame loop and the pointer and
// key commands of the automation scripts.
namespace mg {

class Engine;
class InputSystem;
class ScriptRunner;

// Adds the input system (once) and returns it. The UI layer's raycast is bound by the UI
// controls' install, so that this library does not depend on the UI.
InputSystem* InstallInput(Engine& engine);

// tap X Y, down X Y, move X Y, up X Y, drag X1 Y1 X2 Y2 SECONDS, key NAME [press|down|up].
// Coordinates are screen pixels, origin top left; the pointer acts as a finger (touch 0), so it
// enters its target on the press and leaves it on the release. Each command runs the frames its events
// need: down, move, up and key down/up one frame; tap and key press two (the release comes a
// frame after the press); drag one for the press, one per 1/fps of SECONDS for the moves
// (at least one) and one for the release.
void InstallInputCommands(ScriptRunner& runner);

}  // namespace mg
