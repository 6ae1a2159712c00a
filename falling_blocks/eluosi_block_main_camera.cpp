/*
 * Sets the camera's orthographic size, which is half the height of the view in world units, from
 * the screen and the canvas scale. Start fits once and logs the result; Update fits again when the
 * screen size differs from the one last fitted.
 */
#include "falling_blocks/eluosi_block_main_camera.h"

#include <charconv>
#include <string>

#include "falling_blocks/falling_blocks_layout.h"
#include "runtime/float_chars.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/screen.h"
#include "runtime/ui/canvas.h"

namespace mg {
namespace {
// Shortest text that reads back as the same float ("16.355556").
std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = FloatToChars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return std::to_string(v);
  return std::string(buf, end);
}
}  // namespace

void ELuoSiBlockMainCamera::Awake() {
  if (!mainCamera) mainCamera = GetComponent<Camera>();
}

void ELuoSiBlockMainCamera::Fit() {
  Camera* camera = mainCamera.Get();
  if (!camera) return;
  int w = Screen::width();
  int h = Screen::height();
  // Recorded before the size check, so a window without area is not fitted again each frame, only
  // once its size changes.
  mFittedSize = {w, h};
  if (w <= 0 || h <= 0) return;
  Canvas* canvas = uiCanvas.Get();
  // Refreshed first, so the scale factor read next belongs to the new screen size.
  if (canvas) canvas->Refresh();
  // With a canvas, the height in pixels is divided by the pixels per cell, then halved. Without
  // one, a 1080 by 1920 screen gives 1920 / 1080 * 9.2, about 16.36.
  const float scale = canvas ? canvas->scaleFactor() : 0;
  if (scale > 0)
    camera->orthographicSize = static_cast<float>(h) / (2 * fallingblocks::layout::kUnit * scale);
  else
    camera->orthographicSize = static_cast<float>(h) / static_cast<float>(w) * kHalfWidth;
}

void ELuoSiBlockMainCamera::Start() {
  Fit();
  Camera* camera = mainCamera.Get();
  if (!camera) {
    LogError("falling blocks: no camera to fit");
    return;
  }
  Log(FloatText(camera->orthographicSize) + " : " + std::to_string(Screen::height()) + " / " +
      std::to_string(Screen::width()));
}

void ELuoSiBlockMainCamera::Update() {
  if (mFittedSize.x != Screen::width() || mFittedSize.y != Screen::height()) Fit();
}

}  // namespace mg
