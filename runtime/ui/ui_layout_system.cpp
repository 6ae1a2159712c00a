/*
 * Refreshes all canvases at the end of the engine's frame, through a system that InstallUiLayout
 * adds once and returns again on later calls.
 */
#include "runtime/ui/ui_layout_system.h"

#include "runtime/ui/canvas.h"

namespace mg {

void UiLayoutSystem::EndFrame() { Canvas::RefreshAll(); }

UiLayoutSystem& InstallUiLayout(Engine& engine) {
  if (auto* s = engine.GetSystem<UiLayoutSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<UiLayoutSystem>());
}

}  // namespace mg
