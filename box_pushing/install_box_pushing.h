#pragma once
// Wiring of the box-pushing game into the program: its templates and sounds, its sorting
// layer, the stage host built into the lobby scene, and the lobby's entry.
namespace mg {

class Engine;
class Transform;

void InstallBoxPushing(Engine& engine);

namespace pushbox {
class PushBoxMain;
// Makes the stage host's objects (camera, stage layer, message box, loading cover) under
// parent (null: roots of the scene being built).
PushBoxMain* BuildPushBoxMain(Transform* parent);
}  // namespace pushbox

}  // namespace mg
