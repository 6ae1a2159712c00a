#pragma once
// Draws the canvases over the world. Canvases hook it into the engine's render system when
// they are enabled, so a scene with UI needs no set-up.
#include "runtime/render/render_system.h"

namespace mg {

class UiOverlay : public RenderOverlay {
 public:
  static UiOverlay& Instance();
  void DrawOverlay(DrawList& list, RenderStats& stats) override;

  // Off while the layout check takes its picture of what lies behind the texts.
  bool drawsTexts = true;
};

}  // namespace mg
