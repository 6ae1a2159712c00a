#pragma once
// The host of the browser build: the JavaScript object the page provides (window.minigameHost,
// unless the address says ?host=none). Each request calls the object's method of the same name,
// lowerCamelCase (showBanner, showRewardedVideo, shareLink, startRecording, shareVideo,
// checkSideBarScene, navigateToSideBar, navigateToMiniProgram, openReview, purchase, ...), with
// its arguments as one plain object and, where the bridge waits for an answer, an answer object
// whose functions the host calls once, at any later time: for showRewardedVideo closed(finished),
// error(code, message) or shown(); for shareLink shared() or failed(message); for shareVideo
// shared(), cancelled() or failed(message); for startRecording started(), failed(code, message)
// or finished(videoPath); for checkSideBarScene answered(supported), complete() or error(code,
// message); for navigateToSideBar success(), complete() or error(code, message); for openReview
// reviewed(); for purchase paid() or failed(message). The answers reach the game at the start of its next frame. A
// method the object lacks answers as a host without that service.
#include <memory>
#include <string>

#include "host_bridge/host_service.h"

namespace mg {

// The page's host object, or null when the page provides none.
std::unique_ptr<HostService> MakePageHost();
// Hands the answers that came from the page since the last frame to their requests.
void DeliverPageHostAnswers();

}  // namespace mg
