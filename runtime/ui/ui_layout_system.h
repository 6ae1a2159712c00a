#pragma once
// Keeps canvases fitted to the screen and layout groups arranged every frame, also headless,
// so positions read by code and scripts match what a screenshot would show.
#include "runtime/engine.h"

namespace mg {

class UiLayoutSystem : public EngineSystem {
 public:
  void EndFrame() override;
};

// Install before the render system, so a frame is drawn with its own layout.
UiLayoutSystem& InstallUiLayout(Engine& engine);

}  // namespace mg
