#pragma once
// The runtime's single instance: owns the scenes, the clock, the scheduler, tweens, prefs and
// the pluggable systems (physics, rendering, audio, input), and runs the frame loop:
//
//  1. platform events (systems' BeginFrame)
//  2. fixed steps while the accumulator holds one: FixedUpdate, systems' FixedStep (physics and
//     its contact calls), routines waiting for the fixed step
//  3. Start of components not started yet, then Update
//  4. routines and delayed calls that are due; systems' Animate (tweens advance)
//  5. LateUpdate; routines waiting for the end of the frame
//  6. destroyed objects are removed; a requested scene load happens
//  7. systems' EndFrame (rendering)
//  8. preferences that changed are written
// Anything added to a list while that list is walked starts in the next pass.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/durable_file.h"
#include "runtime/math.h"
#include "runtime/object.h"
#include "runtime/prefs.h"
#include "runtime/rng.h"
#include "runtime/viewport.h"

namespace mg {

class Component;
class GameObject;
class Scene;
class Scheduler;

struct EngineConfig {
  std::filesystem::path dataDir;    // preferences and saves; created when missing
  std::filesystem::path assetsDir;  // text resources; empty: the built-in default
  uint64_t seed = 1;
  bool devMode = false;
  bool headless = true;
  Vec2i screenSize{540, 960};  // the window; the game's screen is the portrait viewport in it
  std::optional<LocalDateTime> startDate;  // fixed "today" for the daily features
  bool savingEnabled = true;  // false: read the data folder, never write it (--no-save)
};

// A pluggable part of the frame loop (physics, rendering, audio, input).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*fixedDelta*/) {}
  // Step 4, after routines and delayed calls (tweens advance here).
  virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  virtual void EndFrame() {}
  // Called before the objects of a scene are destroyed by a scene load.
  virtual void SceneUnloading(Scene&) {}
};

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // unscaled seconds since start
  double fixedTime = 0;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

// A scene that LoadSceneAsync is preparing; the load happens once allowSceneActivation is set
// and progress has reached 0.9.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();
  // Distinct for every engine the process makes (an address may be reused by a later one), so
  // state cached per engine can tell a new engine from the old.
  uint64_t serial() const { return serial_; }

  // One frame of the loop, advancing unscaled time by unscaledDelta seconds.
  void RunFrame(float unscaledDelta);
  // Writes pending preferences and retries every kept write once more; call before exit.
  void Shutdown();

  const EngineConfig& config() const { return config_; }
  TimeState& time() { return time_; }
  Scheduler& scheduler() { return *scheduler_; }
  PrefStore& prefs() { return *prefs_; }
  // Every file the game writes reports here; retries run at the end of each frame.
  SaveHealth& saveHealth() { return *saveHealth_; }
  Rng& rng() { return rng_; }
  ManualClock& clock() { return clock_; }
  // The game's screen: the portrait viewport of the window (the whole window unless it is
  // wider than 3:4). Cameras, canvases and pointer events use it.
  Vec2i screenSize() const { return viewport_.size; }
  Vec2i windowSize() const { return viewport_.window; }
  const Viewport& viewport() const { return viewport_; }
  void SetWindowSize(Vec2i window) { viewport_ = PortraitViewport(window); }
  // The window's size, under the name the front ends and tests have always used.
  void SetScreenSize(Vec2i window) { SetWindowSize(window); }
  bool inFrame() const { return inFrame_; }
  // Screen sleep time-out in seconds; kNeverSleep keeps the screen on (the window honours it).
  static constexpr int kNeverSleep = -1;
  int screenSleepTimeout() const { return screenSleepTimeout_; }
  void SetScreenSleepTimeout(int seconds) { screenSleepTimeout_ = seconds; }

  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }

  // Scenes are builder functions registered by name.
  using SceneBuilder = std::function<void()>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
  // Every registered scene, in name order.
  std::vector<std::string> SceneNames() const;
  // Between frames the load happens at once; during a frame, at its end.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  Scene* activeScene() const { return activeScene_.get(); }
  Scene* persistentScene() const { return persistent_.get(); }
  std::vector<Scene*> loadedScenes() const;

  // Templates ("Popups/AlertPopup", "Prefabs/Fruits/3") are builder functions that make an
  // object under parent and return it.
  using TemplateBuilder = std::function<GameObject*(class Transform* parent)>;
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  bool HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }
  // The registered templates whose path starts with prefix, in path order.
  std::vector<std::string> TemplatePaths(const std::string& prefix) const;
  GameObject* Instantiate(const std::string& path, Transform* parent);
  // Text resources are files under the assets folder addressed without extension; one larger
  // than maxBytes is refused unread (logged).
  static constexpr size_t kMaxTextResourceBytes = 4u << 20;
  std::optional<std::string> LoadText(const std::string& path, size_t maxBytes = kMaxTextResourceBytes) const;
  bool TextExists(const std::string& path) const;
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

  // While a build scope is open (scene builders, template instantiation, or game code making
  // a compound object), Awake and OnEnable of new components wait until the outermost scope
  // closes, so they see the fields their builder filled in.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };

  // Used by GameObject/Component; not for game code.
  void RegisterComponent(Component* c);
  void RequestDestroy(GameObject* obj, float delay);
  void RequestDestroy(Component* comp, float delay);
  void MoveToPersistent(GameObject* obj);
  void ComponentEnabled(Component* c);
  void ComponentDisabled(Component* c);

 private:
  void RunFixedSteps();
  void RunStarts();
  void ProcessTimedDestroys();
  void FlushDestroyed();
  void PerformSceneLoad(const std::string& name);
  void UpdateAsyncLoads();
  void DestroyNow(GameObject* obj);
  void DestroyEverythingIn(Scene& scene);
  void DestroyComponentNow(Component* c);
  void ForgetComponent(Component* c);
  void CompactComponents();
  void EndBuild();
  template <class F>
  void ForEachComponent(const F& f);
  std::optional<std::filesystem::path> FindTextFile(const std::string& path) const;

  EngineConfig config_;
  TimeState time_;
  Viewport viewport_;
  Rng rng_;
  ManualClock clock_;
  std::unique_ptr<SaveHealth> saveHealth_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::map<std::string, SceneBuilder> sceneBuilders_;
  std::map<std::string, TemplateBuilder> templates_;
  std::filesystem::path assetsDir_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistent_;
  std::optional<std::string> pendingSceneLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  std::vector<Component*> components_;  // every non-transform component, creation order; null once gone
  size_t deadComponents_ = 0;
  std::vector<ObjectId> pendingStart_;
  std::vector<ObjectId> pendingAwake_;
  int buildDepth_ = 0;
  int holdDestroy_ = 0;  // > 0: destruction outside a frame waits for the next flush
  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> componentDestroyQueue_;
  struct TimedDestroy { ObjectId id; double at; };
  std::vector<TimedDestroy> timedDestroys_;
  float fixedAccumulator_ = 0;
  bool inFrame_ = false;
  int screenSleepTimeout_ = 0;  // 0: the system's setting
  Engine* previous_ = nullptr;
  uint64_t serial_ = 0;
};

// Static views of the engine, in the manner the games are written against.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
float time();
float unscaledTime();
uint64_t frameCount();
}  // namespace Time

namespace Random {
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float value();
}  // namespace Random

namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue = 0);
// A ranged read (see PrefRange in prefs.h): out of range is logged once and reads as the default.
int GetInt(const std::string& key, int defaultValue, PrefRange range);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void Save();
}  // namespace PlayerPrefs

namespace SceneManager {
void LoadScene(const std::string& name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
std::string GetActiveSceneName();
}  // namespace SceneManager

namespace Resources {
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
std::optional<std::string> LoadText(const std::string& path, size_t maxBytes = Engine::kMaxTextResourceBytes);
// True for a registered template or a text resource at path.
bool Exists(const std::string& path);
}  // namespace Resources

namespace Application {
bool isDevelopmentMode();
std::filesystem::path persistentDataPath();
// The health of the game's writes, for files kept outside the preference store.
SaveHealth* saveHealth();
}  // namespace Application

}  // namespace mg
