/*
 * Changes scene after making the host's ad calls; with no SDK instance those are skipped and the
 * scene loads all the same.
 */
#include "puzzle_match/scene_transitions.h"

#include "host_bridge/adsdk.h"
#include "runtime/engine.h"

namespace mg::puzzlematch {

void GoToScene(const std::string& sceneName, bool interstitial) {
  if (ADSDK* sdk = ADSDK::Ins) {
    if (sceneName == kLevelSceneName) {
      if (interstitial) sdk->ShowInterstitial();
      sdk->ShowLobbyCustomAd();
    }
    sdk->HideBanner();
  }
  SceneManager::LoadScene(sceneName);
}

}  // namespace mg::puzzlematch
