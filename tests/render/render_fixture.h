#pragma once
// An engine with a camera and the render system, and helpers to read the offscreen frame.
#include <gtest/gtest.h>

#include <string>

#include "runtime/art/image.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {

inline constexpr uint32_t kBackground = 0x8CA0B4;

class RenderTest : public EngineTest {
 protected:
  RenderTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Rgb(kBackground);
  }

  // A solid square sprite, registered once per colour and size.
  static Sprite Square(uint32_t rgb, int px = 100) {
    std::string name = "test/square_" + std::to_string(rgb) + "_" + std::to_string(px);
    return SpriteLibrary::Instance().Add(name, Image(px, px, (rgb << 8) | 0xFFu));
  }
  SpriteRenderer* MakeSprite(const std::string& name, Sprite s, Vec3 pos, int order = 0) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->sortingOrder = order;
    r->transform()->SetPosition(pos);
    return r;
  }
  // Renders the frame offscreen; pixels are read with the origin top-left.
  void Render() {
    ASSERT_TRUE(GetRenderSystem(engine).RenderOffscreen(frame));
  }
  uint32_t RgbAt(int x, int y) const { return frame.At(x, y) >> 8; }

  Camera* camera = nullptr;
  Image frame;
};

}  // namespace mg::test
