// The static views of the engine that game code is written against.
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"

namespace mg {

namespace Time {
// The engine is looked up on every call and never kept here, so a value belongs to whichever
// engine is current at that moment.
float deltaTime() { return Engine::Current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float timeScale() { return Engine::Current().time().timeScale; }
// A negative scale is stored as 0: -0.5 becomes 0, while 0.5 and 2 are kept as given.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
// The engine sums time in double and only this returned copy is narrowed, so rounding does not
// build up from frame to frame. Past 131072 seconds neighbouring floats are 1/64 s apart, too
// coarse for timing single frames.
float time() { return static_cast<float>(Engine::Current().time().time); }
float unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
uint64_t frameCount() { return Engine::Current().time().frameCount; }
}  // namespace Time

namespace Random {
// The argument types pick the overload: Range(0, 1) is the int form, Range(0.0f, 1.0f) the float
// form, and a mix such as Range(0, 1.0f) is ambiguous and does not compile.
int Range(int minInclusive, int maxExclusive) { return Engine::Current().rng().Range(minInclusive, maxExclusive); }
float Range(float minInclusive, float maxInclusive) { return Engine::Current().rng().Range(minInclusive, maxInclusive); }
float value() { return Engine::Current().rng().Value(); }
}  // namespace Random

namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue) { return Engine::Current().prefs().GetInt(key, defaultValue); }
int GetInt(const std::string& key, int defaultValue, PrefRange range) {
  return Engine::Current().prefs().GetInt(key, defaultValue, range);
}
float GetFloat(const std::string& key, float defaultValue) { return Engine::Current().prefs().GetFloat(key, defaultValue); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
  return Engine::Current().prefs().GetString(key, defaultValue);
}
void SetInt(const std::string& key, int value) { Engine::Current().prefs().SetInt(key, value); }
void SetFloat(const std::string& key, float value) { Engine::Current().prefs().SetFloat(key, value); }
void SetString(const std::string& key, const std::string& value) { Engine::Current().prefs().SetString(key, value); }
bool HasKey(const std::string& key) { return Engine::Current().prefs().HasKey(key); }
void DeleteKey(const std::string& key) { Engine::Current().prefs().DeleteKey(key); }
// The frame loop writes changed preferences by itself; this is for a write that must not wait for
// that step.
void Save() { Engine::Current().prefs().Flush(); }
}  // namespace PlayerPrefs

namespace SceneManager {
void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) { return Engine::Current().LoadSceneAsync(name); }
// Needs an active scene, as the pointer is used directly. After a LoadScene made during a frame,
// this still gives the old scene's name until that frame ends.
std::string GetActiveSceneName() { return Engine::Current().activeScene()->name(); }
}  // namespace SceneManager

namespace Resources {
GameObject* Instantiate(const std::string& path, Transform* parent) { return Engine::Current().Instantiate(path, parent); }
std::optional<std::string> LoadText(const std::string& path, size_t maxBytes) {
  return Engine::Current().LoadText(path, maxBytes);
}
bool Exists(const std::string& path) {
  Engine& e = Engine::Current();
  // Templates are checked first, so the assets folder is searched only when no template has this
  // path.
  return e.HasTemplate(path) || e.TextExists(path);
}
}  // namespace Resources

namespace Application {
bool isDevelopmentMode() { return Engine::Current().config().devMode; }
std::filesystem::path persistentDataPath() { return Engine::Current().config().dataDir; }
SaveHealth* saveHealth() {
  // TryCurrent lets file code run with no engine: callers then get null and must check for it.
  // Otherwise the engine owns the result, so don't keep the pointer beyond the engine's life.
  Engine* e = Engine::TryCurrent();
  return e ? &e->saveHealth() : nullptr;
}
}  // namespace Application

}  // namespace mg
