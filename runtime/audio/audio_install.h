#pragma once
// Wiring of the audio layer into the program.
namespace mg {

class AudioSystem;
class Engine;
class ScriptRunner;

// Adds the audio system (once): silent headless, the mixer in a window.
AudioSystem* InstallAudio(Engine& engine);

// `expect sound NAME`: a clip with that name or registry path ("spawn", "Audios/spawn") started
// playing since the commands were installed (the script's start).
void InstallAudioCommands(ScriptRunner& runner);

}  // namespace mg
