/*
 * Gives a render test a canvas to put UI on; the helpers parent new objects to that canvas unless
 * another parent is passed.
 */
#pragma once
// A canvas at the default 540 x 960 screen (scale 0.5) and helpers to make UI objects.
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "tests/render/render_fixture.h"

namespace mg::test {

class UiTest : public RenderTest {
 protected:
  UiTest() { canvas = CreateCanvas({}); }

  RectTransform* MakeRect(const std::string& name, Transform* parent = nullptr) {
    // The cast is valid because CreateWith is asked for a RectTransform as the object's transform.
    return static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(name, parent ? parent : canvas->transform())->transform());
  }
  // Size and position are canvas units, so {400, 200} covers 200 x 100 pixels.
  UiImage* MakeImage(const std::string& name, Vec2 size, Vec2 pos, Color color, Transform* parent = nullptr) {
    RectTransform* rt = MakeRect(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    auto* img = rt->gameObject()->AddComponent<UiImage>();
    img->color = color;
    return img;
  }

  Canvas* canvas = nullptr;
};

}  // namespace mg::test
