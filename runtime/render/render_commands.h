#pragma once
// The automation script's rendering command:
//   screenshot FILE.png   renders the current frame offscreen (as the window shows it) to a PNG
namespace mg {

class ScriptRunner;

void InstallRenderCommands(ScriptRunner& runner);

}  // namespace mg
