/*
 * Runs the game loop and owns the lives of objects, scenes and templates. RunFrame advances time,
 * runs fixed steps, Start, Update, scheduled work and LateUpdate, and only then destroys objects,
 * loads scenes and stores saves. New components pass through RegisterComponent and
 * ComponentEnabled, which wake them and queue them for RunStarts. Destruction requested during a
 * frame waits in queues that FlushDestroyed empties; outside a frame it happens before the request
 * returns, unless a scene is being emptied. The queues hold ids rather than pointers, so an entry
 * whose object has died resolves to null and is skipped.
 */
#include "runtime/engine.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unordered_set>

#include "runtime/file_io.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/scheduler.h"

#ifndef MINIGAMES_SOURCE_ASSETS_DIR
#define MINIGAMES_SOURCE_ASSETS_DIR "assets"
#endif

namespace mg {
namespace {

// The newest engine. Each one keeps its predecessor in previous_ and puts it back when destroyed,
// so nested engines must end in reverse order of creation.
Engine* g_current = nullptr;

// A long stall (a debugger, a dragged window) must not turn into a burst of fixed steps.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
// Progress at which an asynchronous load has nothing left to do but wait for allowSceneActivation.
constexpr float kAsyncLoadedProgress = 0.9f;

std::filesystem::path PrefsFile(const std::filesystem::path& dataDir, bool savingEnabled) {
  if (dataDir.empty()) return {};
  // With saving off the folder is not created, but the path is still returned so that existing
  // preferences can be read.
  if (!savingEnabled) return dataDir / "prefs.json";
  std::string why;
  if (!CreateFoldersDurably(dataDir, &why)) LogError("engine: " + why);
  return dataDir / "prefs.json";
}

// Resource paths come from game data; they must stay inside the assets folder.
bool IsSafeResourcePath(const std::string& path) {
  // Joining an absolute path to assetsDir_ would replace the folder altogether, and a backslash is
  // a separator on Windows.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  // Whole parts are compared: "levels/../x" is refused, while "levels/a..b" passes.
  for (const auto& part : std::filesystem::path(path))
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), viewport_(PortraitViewport(config_.screenSize)), rng_(config_.seed) {
  static uint64_t serials = 0;
  serial_ = ++serials;
  previous_ = g_current;
  g_current = this;
  if (config_.startDate) clock_.SetFixed(*config_.startDate);
  saveHealth_ = std::make_unique<SaveHealth>(config_.savingEnabled);
  // The store is handed the raw saveHealth_ pointer, so saveHealth_ has to exist first.
  prefs_ = std::make_unique<PrefStore>(PrefsFile(config_.dataDir, config_.savingEnabled), saveHealth_.get());
  scheduler_ = std::make_unique<Scheduler>();
  assetsDir_ = !config_.assetsDir.empty() ? config_.assetsDir : std::filesystem::path(MINIGAMES_SOURCE_ASSETS_DIR);
  activeScene_ = std::make_unique<Scene>("");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
  Shutdown();
  // Objects go first, with their OnDestroy calls, while every system still exists.
  DestroyEverythingIn(*activeScene_);
  DestroyEverythingIn(*persistent_);
  scheduler_->Clear();
  systems_.clear();
  activeScene_.reset();
  persistent_.reset();
  // Restored last, so that the OnDestroy calls above still find this engine through Current().
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    LogError("engine: used before it was created");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// Preferences are flushed first, so that a write left waiting by that still gets the forced
// attempt of FlushAll, whatever its back-off.
void Engine::Shutdown() {
  if (prefs_->dirty()) prefs_->Flush();
  saveHealth_->FlushAll();
}

std::vector<Scene*> Engine::loadedScenes() const { return {activeScene_.get(), persistent_.get()}; }

// ---- frame loop ---------------------------------------------------------------------------

template <class F>
void Engine::ForEachComponent(const F& f) {
  // Components added during the walk start in the next pass.
  size_t count = components_.size();
  // Callbacks may append and so move the storage, hence the index. Destroyed components leave null
  // slots, and the frame compacts the list only after its walks, so no entry shifts under the
  // index. The state is tested just before each call, because an earlier callback may have
  // disabled this component.
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy()) f(c);
  }
}

void Engine::RunFrame(float unscaledDelta) {
  // While this is set, RequestDestroy and LoadScene only queue their work; otherwise a callback
  // could delete the object whose method is still running.
  inFrame_ = true;
  // After a 2 s stall the frame counts as 1/3 s: at time scale 1 and a 0.02 s step that makes 16
  // or 17 fixed steps instead of 100.
  unscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
  time_.unscaledDeltaTime = unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDelta;
  ++time_.frameCount;
  clock_.Advance(unscaledDelta);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  RunFixedSteps();

  // A short frame may have run no fixed step at all, so components still waiting get their Start
  // here, ahead of their first Update.
  RunStarts();
  ForEachComponent([](Component* c) { c->Update(); });

  scheduler_->RunDue();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(time_.deltaTime, time_.unscaledDeltaTime);

  ForEachComponent([](Component* c) { c->LateUpdate(); });
  scheduler_->RunEndOfFrame();

  // Timed requests that are due join the queues here, so the flush below handles them in the same
  // frame.
  ProcessTimedDestroys();
  FlushDestroyed();
  if (pendingSceneLoad_) {
    std::string name = std::move(*pendingSceneLoad_);
    // Cleared before the load: a LoadScene made by the new scene's builder then stays pending for
    // the next frame instead of being wiped.
    pendingSceneLoad_.reset();
    PerformSceneLoad(name);
  }
  UpdateAsyncLoads();

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  if (prefs_->dirty()) prefs_->Flush();
  // Unscaled time keeps the retries going while the game is paused with a time scale of 0.
  saveHealth_->Tick(time_.unscaledTime);
  inFrame_ = false;
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  const float step = time_.fixedDeltaTime;
  // A step of zero or less would never use up the accumulator, and the loop below would not end.
  if (step <= 0) return;
  float savedDelta = time_.deltaTime;
  // A small tolerance so that 50 frames of 0.02 s make exactly 50 steps despite rounding.
  while (fixedAccumulator_ >= step - 1e-6f) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    // Callbacks in a fixed step read the step length as deltaTime; the frame's own value returns
    // after the loop.
    time_.deltaTime = step;
    time_.fixedTime += step;
    ++time_.fixedStepCount;
    RunStarts();
    ForEachComponent([](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(step);
    scheduler_->RunFixed();
    time_.inFixedStep = false;
  }
  // The tolerance can leave the remainder a hair below zero.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  time_.deltaTime = savedDelta;
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<ObjectId> pending;
  // Components queued by a Start call land in the emptied list and wait for the next RunStarts.
  pending.swap(pendingStart_);
  for (ObjectId id : pending) {
    auto* c = static_cast<Component*>(Object::Resolve(id));
    // An id can be queued twice, when a component is disabled and enabled again before its Start;
    // started_ makes the second entry do nothing.
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
    c->started_ = true;
    c->Start();
  }
}

// ---- life-cycle ---------------------------------------------------------------------------

Engine::BuildScope::BuildScope() { ++Engine::Current().buildDepth_; }
Engine::BuildScope::~BuildScope() { Engine::Current().EndBuild(); }

// Only the outermost scope wakes anything, so Awake runs once the whole tree is built, including
// templates instantiated inside other templates.
void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Builders may add components while these run; the loop picks them up too.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    auto* c = static_cast<Component*>(Object::Resolve(pendingAwake_[i]));
    if (c && c->gameObject_->activeInHierarchy()) ComponentEnabled(c);
  }
  pendingAwake_.clear();
}

void Engine::RegisterComponent(Component* c) {
  // The slot lets ForgetComponent clear the entry without a search.
  c->engineSlot_ = static_cast<int>(components_.size());
  components_.push_back(c);
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(c->GetId());
    return;
  }
  if (c->gameObject_->activeInHierarchy()) ComponentEnabled(c);
}

// May be called repeatedly: the flags limit Awake to once per component and OnEnable to once per
// enabled stretch. A component that is itself disabled still gets Awake, but neither OnEnable nor
// a queued Start.
void Engine::ComponentEnabled(Component* c) {
  if (buildDepth_ > 0 && !c->awoken_) {
    pendingAwake_.push_back(c->GetId());  // the closing scope wakes it
    return;
  }
  // One that is destroyed before it woke never wakes, and so gets no OnDestroy either.
  if (c->IsDestroyRequested() && !c->awoken_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Tested after Awake, which may have disabled the component or deactivated its object.
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.push_back(c->GetId());
  }
}

void Engine::ComponentDisabled(Component* c) {
  if (!c->enabledCalled_) return;
  // Cleared before OnDisable, so that disabling again from inside the hook does not call it twice.
  // Routines end here, while delayed calls go on until ForgetComponent.
  c->enabledCalled_ = false;
  scheduler_->StopAll(c->GetId());
  c->OnDisable();
}

// ---- destruction --------------------------------------------------------------------------

namespace {

// Marks the whole subtree at once, so a later undelayed request for a child or one of its
// components returns early instead of queueing it again.
void MarkDestroyRequested(GameObject* obj, const std::function<void(Object*)>& mark) {
  mark(obj);
  for (auto& c : obj->components()) mark(c.get());
  for (Transform* child : obj->transform()->children()) MarkDestroyRequested(child->gameObject(), mark);
}

}  // namespace

void Engine::RequestDestroy(GameObject* obj, float delay) {
  if (delay > 0) {
    // The deadline is in scaled time, so it stands still while the time scale is 0. Nothing is
    // marked yet, and an undelayed request can still destroy the object sooner.
    timedDestroys_.push_back({obj->GetId(), time_.time + delay});
    return;
  }
  if (obj->destroyRequested_) return;
  MarkDestroyRequested(obj, [](Object* o) { o->destroyRequested_ = true; });
  destroyQueue_.push_back(obj->GetId());
  // Outside a frame the object is gone when this returns, so the caller's pointer must not be used
  // afterwards.
  if (!inFrame_ && holdDestroy_ == 0) FlushDestroyed();
}

void Engine::RequestDestroy(Component* comp, float delay) {
  if (delay > 0) {
    timedDestroys_.push_back({comp->GetId(), time_.time + delay});
    return;
  }
  if (comp->destroyRequested_) return;
  comp->destroyRequested_ = true;
  componentDestroyQueue_.push_back(comp->GetId());
  if (!inFrame_ && holdDestroy_ == 0) FlushDestroyed();
}

void Engine::ProcessTimedDestroys() {
  if (timedDestroys_.empty()) return;
  std::vector<TimedDestroy> due;
  std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
    // Allows for rounding: something due at 2.5 goes in a frame whose time is 2.499995.
    if (t.at > time_.time + 1e-5) return false;
    due.push_back(t);
    return true;
  });
  for (const TimedDestroy& t : due) {
    Object* o = Object::Resolve(t.id);
    if (auto* g = dynamic_cast<GameObject*>(o)) RequestDestroy(g, 0);
    else if (auto* c = dynamic_cast<Component*>(o)) RequestDestroy(c, 0);
  }
}

void Engine::FlushDestroyed() {
  // OnDestroy may ask for more destruction; it is handled in the same flush.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<ObjectId> comps;
    // Taken out by swap, because the callbacks below may add to the queue while it is being
    // walked.
    comps.swap(componentDestroyQueue_);
    for (ObjectId id : comps)
      if (auto* c = static_cast<Component*>(Object::Resolve(id))) DestroyComponentNow(c);
    std::vector<ObjectId> objs;
    objs.swap(destroyQueue_);
    for (ObjectId id : objs)
      if (auto* g = static_cast<GameObject*>(Object::Resolve(id))) DestroyNow(g);
  }
  CompactComponents();
}

void Engine::ForgetComponent(Component* c) {
  scheduler_->StopAll(c->GetId());
  scheduler_->CancelInvoke(c->GetId(), {});
  if (c->engineSlot_ >= 0) {
    // The slot is emptied rather than erased, so the other components' slots stay right until
    // CompactComponents renumbers them.
    components_[c->engineSlot_] = nullptr;
    c->engineSlot_ = -1;
    ++deadComponents_;
  }
}

void Engine::DestroyComponentNow(Component* c) {
  ComponentDisabled(c);
  if (c->awoken_) c->OnDestroy();
  ForgetComponent(c);
  auto& list = c->gameObject_->components_;
  // Looked up only now, since the callbacks above may have changed the list. Erasing the entry
  // deletes the component.
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

// Works in two phases. Rounds of callbacks run first, each over the objects not seen before, until
// a round finds none; only then is anything in the subtree freed, so callbacks can still reach the
// rest of it.
void Engine::DestroyNow(GameObject* obj) {
  ObjectId rootId = obj->GetId();
  std::vector<ObjectId> ids;  // the subtree, parents before children
  std::unordered_set<ObjectId> seen;
  // OnDisable and OnDestroy may make new objects under the dying ones; they go too, so
  // nothing is left behind pointing at a deleted parent.
  for (bool grew = true; grew;) {
    grew = false;
    auto* root = static_cast<GameObject*>(Object::Resolve(rootId));
    if (!root) break;
    std::vector<ObjectId> fresh;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->destroyRequested_ = true;
      if (seen.insert(g->GetId()).second) fresh.push_back(g->GetId());
      const auto& kids = g->transform()->children();
      // Pushed in reverse, so that the first child is popped, and gets its callbacks, first.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    if (fresh.empty()) break;
    grew = true;
    ids.insert(ids.end(), fresh.begin(), fresh.end());
    // Every OnDisable of the round comes before its first OnDestroy. Components are walked by
    // index because a callback may add more.
    for (ObjectId id : fresh)
      if (auto* g = static_cast<GameObject*>(Object::Resolve(id)))
        for (size_t i = 0; i < g->components_.size(); ++i)
          if (!g->components_[i]->IsTransform()) ComponentDisabled(g->components_[i].get());
    for (ObjectId id : fresh)
      if (auto* g = static_cast<GameObject*>(Object::Resolve(id)))
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component* c = g->components_[i].get();
          c->destroyRequested_ = true;
          if (!c->IsTransform() && c->awoken_) c->OnDestroy();
        }
  }

  auto* root = static_cast<GameObject*>(Object::Resolve(rootId));
  if (!root) return;
  // Takes the root out of a parent that lives on, which would otherwise keep a pointer to a
  // deleted child.
  root->transform()->DetachFromParent();
  // Children before parents, so no object is deleted while a child still points at it.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto* g = static_cast<GameObject*>(Object::Resolve(*it));
    if (!g) continue;
    for (auto& c : g->components_)
      if (!c->IsTransform()) ForgetComponent(c.get());
    g->transform()->children_.clear();
    g->transform()->parent_ = nullptr;
    // Release hands over ownership of the object, and reset deletes it.
    if (Scene* s = g->scene()) s->Release(g).reset();
  }
}

void Engine::DestroyEverythingIn(Scene& scene) {
  // Callbacks may destroy other roots or make new objects; hold their destruction back and
  // take whatever is left until the scene is empty.
  ++holdDestroy_;
  constexpr int kMaxRounds = 100000;
  for (int round = 0; scene.objectCount() > 0; ++round) {
    if (round == kMaxRounds) {
      LogError("engine: objects keep making objects while their scene unloads; dropping the rest");
      break;
    }
    // Any object will do as a start; climbing to its root makes each round remove a whole tree.
    GameObject* g = scene.objects_.back().get();
    while (Transform* p = g->transform()->parent()) g = p->gameObject();
    DestroyNow(g);
    FlushDestroyed();
  }
  --holdDestroy_;
}

void Engine::CompactComponents() {
  // Renumbering waits until a quarter of the slots are dead: with 100 slots, 24 dead ones stay and
  // the 25th triggers it. Erasing keeps the order, so the call order of the living does not
  // change.
  if (deadComponents_ == 0 || deadComponents_ * 4 < components_.size()) return;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->engineSlot_ = static_cast<int>(i);
  deadComponents_ = 0;
}

// Loading a scene empties only the active one, so objects moved here outlive it. A child is
// detached first, because it is listed as a root here.
void Engine::MoveToPersistent(GameObject* obj) {
  if (obj->transform()->parent()) obj->transform()->SetParent(nullptr, true);
  if (obj->scene() == persistent_.get()) return;
  obj->scene()->RemoveRoot(obj);
  obj->MoveToScene(persistent_.get());
  persistent_->RemoveRoot(obj);
  persistent_->AddRoot(obj);
}

// ---- scenes -------------------------------------------------------------------------------

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& entry : sceneBuilders_) names.push_back(entry.first);
  return names;
}

std::vector<std::string> Engine::TemplatePaths(const std::string& prefix) const {
  std::vector<std::string> paths;
  // In the sorted map, paths that share a prefix lie together: "ui/" yields "ui/a" and "ui/b", and
  // the walk stops at "world/x".
  for (auto it = templates_.lower_bound(prefix); it != templates_.end() && it->first.starts_with(prefix); ++it)
    paths.push_back(it->first);
  return paths;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    LogError("scene: no scene named \"" + name + "\"");
    return;
  }
  // When several loads are requested in one frame, the last name wins.
  if (inFrame_) pendingSceneLoad_ = name;
  else PerformSceneLoad(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!HasScene(name)) {
    LogError("scene: no scene named \"" + name + "\"");
    // An unknown name still returns an operation, already done, so code waiting on it does not
    // hang.
    op->isDone = true;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

void Engine::UpdateAsyncLoads() {
  if (asyncLoads_.empty()) return;
  // A copy, because activation removes entries and a scene builder may add some; those wait for
  // the next frame.
  auto ops = asyncLoads_;
  for (auto& op : ops) {
    if (op->progress < kAsyncLoadedProgress) {
      op->progress = kAsyncLoadedProgress;  // the builder is ready at once; activation waits
      continue;
    }
    if (!op->allowSceneActivation) continue;
    std::erase(asyncLoads_, op);
    // By the time this returns, the builder and the Awake calls of its active objects have run, so
    // isDone means a scene that is ready.
    PerformSceneLoad(op->sceneName);
    op->progress = 1;
    op->isDone = true;
  }
}

void Engine::PerformSceneLoad(const std::string& name) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) return;
  // Told first, while the old scene's objects still exist.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(*activeScene_);
  DestroyEverythingIn(*activeScene_);
  // An empty scene runs no round above, so requests queued by SceneUnloading during a frame still
  // need this flush.
  FlushDestroyed();
  activeScene_ = std::make_unique<Scene>(name);
  BuildScope scope;
  it->second();
}

// ---- templates and text resources --------------------------------------------------------

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) { templates_[std::move(path)] = std::move(builder); }

GameObject* Engine::Instantiate(const std::string& path, Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    LogError("resources: no template at \"" + path + "\"");
    return nullptr;
  }
  // Closes after the builder returns, so the caller receives an object that is already awake,
  // unless an outer scope is still open.
  BuildScope scope;
  return it->second(parent);
}

std::optional<std::filesystem::path> Engine::FindTextFile(const std::string& path) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  std::error_code ec;
  // The order decides between files of the same name: "levels/one" finds one.xml before one.json.
  // The bare path comes last, for names that carry their own extension.
  for (const char* ext : {".xml", ".json", ".txt", ""}) {
    std::filesystem::path file = assetsDir_ / (path + ext);
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> Engine::LoadText(const std::string& path, size_t maxBytes) const {
  auto file = FindTextFile(path);
  if (!file) return std::nullopt;
  return ReadTextFile(*file, maxBytes);
}

bool Engine::TextExists(const std::string& path) const { return FindTextFile(path).has_value(); }

}  // namespace mg
