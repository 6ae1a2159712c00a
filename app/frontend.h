#pragma once
// The front ends share one frame loop; only the platform layer differs.
#include "app/app_options.h"

namespace mg {

class Engine;
class Monkey;
class ScriptRunner;
struct EngineConfig;

// The scene the program starts in unless --scene names another.
inline constexpr const char* kStartSceneName = "Lobby";

EngineConfig MakeEngineConfig(const AppOptions& options, bool headless);
// Loads --scene or the start scene; false (logged) when --scene names no scene.
bool LoadStartScene(Engine& engine, const AppOptions& options);

// Registers every scene, template and system of the collection with the engine.
void InstallGame(Engine& engine, const AppOptions& options);
// Adds the script commands of the layers above the core (input, UI, popups).
void InstallScriptCommands(ScriptRunner& runner);
// The monkey's checks of the collection: coins never negative nor moved by more than any one
// reward or price, and no save ever failing in a healthy data folder.
void InstallMonkeyChecks(Engine& engine, Monkey& monkey);
// --monkey: random play over every scene and popup; the exit status.
int RunMonkey(Engine& engine, const AppOptions& options);

int RunHeadless(const AppOptions& options);
// Shuts the engine down; a run that leaves changes unsaved ends with status 1 (logged).
int FinishRun(Engine& engine, int status);
// 0 when --script names standard input or a readable regular file; else the message is
// printed and the exit status (2) returned.
int CheckScriptFile(const AppOptions& options);
// Runs --script (a file, or "-" for standard input) against the engine; the exit status.
int RunScriptFile(Engine& engine, const AppOptions& options);
// Opens the window and runs until the player quits. Returns the process exit status.
int RunWindowed(const AppOptions& options);
// The browser build: plays in the page's canvas (the browser's animation frames drive the
// loop after main returns), or runs the script as headless does and reports its status.
int RunInBrowser(const AppOptions& options);

}  // namespace mg
