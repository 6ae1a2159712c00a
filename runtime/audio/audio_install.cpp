/*
 * Connects audio to the engine and to scripts. InstallAudio returns the system already present or
 * adds one. The `sound` expectation compares the play count taken at installation with later
 * starts, and on failure lists the clips heard since then.
 */
#include "runtime/audio/audio_install.h"

#include "runtime/audio/audio_system.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"

namespace mg {
namespace {

// The words after "expect sound", spaces kept.
std::string SoundName(const ScriptLine& l) {
  std::string rest = l.rest;
  size_t at = rest.find("sound");
  if (at == std::string::npos) return {};
  // Skips the five letters of "sound", so "sound  big hit " ends up as "big hit".
  rest = rest.substr(at + 5);
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  rest = rest.substr(start);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
  return rest;
}

}  // namespace

AudioSystem* InstallAudio(Engine& engine) {
  if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) return existing;
  return engine.AddSystem(std::make_unique<AudioSystem>(engine));
}

void InstallAudioCommands(ScriptRunner& runner) {
  AudioSystem* audio = runner.engine().GetSystem<AudioSystem>();
  // Captured by value below, so earlier starts cannot satisfy the check. Without a system yet,
  // counting begins at 0.
  uint64_t first = audio ? audio->playCount() : 0;
  runner.AddExpectation("sound", [first](ScriptRunner& r, const ScriptLine& l) {
    std::string name = SoundName(l);
    if (name.empty()) return ScriptOutcome::Error("expect sound needs NAME");
    AudioSystem* system = r.engine().GetSystem<AudioSystem>();
    if (!system) return ScriptOutcome::Error("no audio system is installed");
    if (system->PlayedSince(name, first)) return ScriptOutcome::Ok();
    // Names the clips of the latest starts the log holds from this script.
    const auto& log = system->playLog();
    // The number of starts no longer in the log. With 600 starts and 344 held it is 256, so a
    // `first` of 300 begins at index 44, and a `first` of 100 at index 0.
    uint64_t logFirst = system->playCount() - log.size();
    std::string played;
    // Each clip is listed once. The search includes the quotes, so "spawn" is still added after
    // "spawn_big".
    for (size_t i = first > logFirst ? first - logFirst : 0; i < log.size(); ++i)
      if (played.find("\"" + log[i].clip + "\"") == std::string::npos)
        played += (played.empty() ? "" : ", ") + ("\"" + log[i].clip + "\"");
    return ScriptOutcome::Failed("no sound \"" + name + "\" played" +
                                 (played.empty() ? std::string(" (none played)") : "; played: " + played));
  });
}

}  // namespace mg
