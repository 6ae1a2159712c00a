#include "runtime/audio/audio_clips.h"

#include <chrono>
#include <future>
#include <map>
#include <system_error>

#include "runtime/log.h"
#include "runtime/thread_support.h"

namespace mg {
namespace {

struct Entry {
  AudioClips::Maker maker;
  std::shared_ptr<AudioClip> clip;
  std::weak_ptr<AudioClip> alive;  // a clip let go that a source still holds is that one again
  std::future<PcmClip> made;  // from Prefetch, until Load takes it
  uint64_t lastLoad = 0;
};

uint64_t& LoadClock() {
  static uint64_t clock = 0;
  return clock;
}

size_t BytesOf(const Entry& e) { return e.clip ? e.clip->pcm().samples.size() * sizeof(int16_t) : 0; }

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

std::string LastPart(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Over the budget, the least recently loaded clips go (not `keep`, just loaded); those still
// held by a source or a player live on with it.
void KeepWithinBudget(const std::string& keep) {
  size_t held = AudioClips::heldBytes();
  while (held > AudioClips::kKeptBytes) {
    Entry* oldest = nullptr;
    for (auto& [path, entry] : Registry())
      if (entry.clip && path != keep && (!oldest || entry.lastLoad < oldest->lastLoad)) oldest = &entry;
    if (!oldest) break;
    held -= BytesOf(*oldest);
    oldest->clip.reset();
  }
}

}  // namespace

void AudioClips::Register(const std::string& path, Maker maker) {
  if (path.empty() || !maker) {
    LogError("audio: cannot register a clip without a path or a maker");
    return;
  }
  // Replaces the whole entry, so a pending future goes too, and dropping a std::async future waits
  // for its worker to finish.
  Registry()[path] = Entry{std::move(maker), nullptr};
}

bool AudioClips::Exists(const std::string& path) { return Registry().count(path) != 0; }

std::shared_ptr<AudioClip> AudioClips::Load(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    LogError("audio: no clip at \"" + path + "\"");
    return nullptr;
  }
  it->second.lastLoad = ++LoadClock();
  if (!it->second.clip && (it->second.clip = it->second.alive.lock())) KeepWithinBudget(path);
  if (it->second.clip) return it->second.clip;
  PcmClip pcm;
  if (it->second.made.valid()) {
    pcm = it->second.made.get();
  } else {
    // The maker may itself register clips; keep our own copy of it while it runs.
    Maker maker = it->second.maker;
    pcm = maker();
  }
  std::shared_ptr<AudioClip> clip = AudioClip::Create(LastPart(path), std::move(pcm));
  clip->path_ = path;
  Registry()[path].clip = clip;
  Registry()[path].alive = clip;
  KeepWithinBudget(path);
  return clip;
}

size_t AudioClips::heldBytes() {
  size_t bytes = 0;
  for (const auto& [path, entry] : Registry()) bytes += BytesOf(entry);
  return bytes;
}

void AudioClips::Prefetch(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end() || it->second.clip || it->second.made.valid()) return;
  if (!kThreadsAvailable) return;  // Load makes the clip itself
  try {
    it->second.made = std::async(std::launch::async, it->second.maker);
  } catch (const std::system_error& e) {
    // No thread to be had: Load makes the clip itself, as it would without a prefetch.
    LogError(std::string("audio: cannot make \"") + path + "\" ahead (" + e.what() + ")");
  }
}

bool AudioClips::Pending(const std::string& path) {
  auto it = Registry().find(path);
  // A zero timeout only polls. Prefetch asks for launch::async because a deferred task would never
  // report ready here.
  return it != Registry().end() && it->second.made.valid() &&
         it->second.made.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::vector<std::string> AudioClips::Paths() {
  std::vector<std::string> out;
  for (const auto& [path, entry] : Registry()) out.push_back(path);
  return out;
}

void AudioClips::Clear() { Registry().clear(); }

}  // namespace mg
