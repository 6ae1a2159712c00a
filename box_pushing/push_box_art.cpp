/*
 * Maps each picture the game asks for to a name in the shared sprite library, together with a
 * function that draws it if that name is not there yet. Cell scales pictures so that 96 pixels
 * cover one tile, while Ui uses a fixed 100 pixels per unit. Because the name alone decides which
 * picture comes back, whatever varies between calls has to be part of it.
 */
#include "box_pushing/push_box_art.h"

#include <string>

#include "runtime/art/game_sprites.h"
#include "runtime/art/palette.h"
#include "runtime/art/ui_kit.h"
#include "runtime/render/sprite_library.h"

namespace mg::pushbox::art {
namespace {

constexpr int kCellPixels = 96;
// A cell picture of kCellPixels covers one TILE_SIZE of world space.
constexpr float kCellPpu = kCellPixels / Define::TILE_SIZE;

// The prefix keeps these names apart from others in the shared library; the pivot is the picture's
// centre, so a sprite sits on the middle of its tile.
Sprite Cell(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate("pushbox/" + name, make, SpriteDef{kCellPpu, {0.5f, 0.5f}});
}

Sprite Ui(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate("pushbox/ui/" + name, make, SpriteDef{100, {0.5f, 0.5f}});
}

// DOWN and NONE share one face, so Role caches four pictures for the five directions.
FaceDir FaceOf(EDir dir) {
  switch (dir) {
    case EDir::UP: return FaceDir::Up;
    case EDir::LEFT: return FaceDir::Left;
    case EDir::RIGHT: return FaceDir::Right;
    case EDir::DOWN:
    case EDir::NONE: break;
  }
  return FaceDir::Down;
}

// Gives the packed colour as decimal digits; it only has to differ between colours, since it
// serves as part of a name.
std::string Hex(Color c) { return std::to_string(PackColor(c)); }

}  // namespace

Sprite Wall() { return Cell("wall", [] { return MakeWall(kCellPixels); }); }
Sprite Floor() { return Cell("floor", [] { return MakeFloorTile(kCellPixels); }); }
Sprite TargetMark() { return Cell("target", [] { return MakeTargetMark(kCellPixels); }); }
// The two looks need separate names, or whichever was drawn first would be returned for both.
Sprite Crate(bool onTarget) {
  return Cell(onTarget ? "crate_on_target" : "crate", [onTarget] { return MakeCrate(kCellPixels, onTarget); });
}
Sprite Role(EDir dir) {
  const FaceDir face = FaceOf(dir);
  return Cell("role_" + std::to_string(static_cast<int>(face)), [face] { return MakeRole(face, kCellPixels); });
}
// Twice the cell's pixels at the same scale, 192 in place of 96, so the burst spans two tiles.
Sprite Glow() { return Cell("glow", [] { return MakeGlow(kCellPixels * 2, palette::kCoinGold); }); }
Sprite Star() { return Cell("star", [] { return MakeIcon(Icon::Star, kCellPixels / 3); }); }
Sprite HintRing() { return Cell("hint_ring", [] { return MakeRing(kCellPixels, 8, palette::kCoinGold); }); }
// Any direction other than UP, DOWN or LEFT, NONE included, gets the right arrow.
Sprite HintArrow(EDir dir) {
  Icon icon = dir == EDir::UP ? Icon::ArrowUp
              : dir == EDir::DOWN ? Icon::ArrowDown
              : dir == EDir::LEFT ? Icon::ArrowLeft
                                  : Icon::ArrowRight;
  return Cell("hint_arrow_" + std::string(IconName(icon)),
              [icon] { return MakeIcon(icon, kCellPixels * 2 / 3, palette::kCoinGold); });
}
// White, so the renderer's colour decides the shade; 96 / 4 = 24 pixels make it a quarter of a
// tile wide.
Sprite HintDot() { return Cell("hint_dot", [] { return MakeCircle(kCellPixels / 4, Color::White()); }); }
// 64 by 128 pixels at 64 per unit give a sprite of 1 by 2 world units before stretching.
Sprite Backdrop() {
  return SpriteLibrary::Instance().GetOrCreate(
      "pushbox/backdrop", [] { return MakeGradient(64, 128, Color::Rgb(0x6b8f71), Color::Rgb(0x8fb996)); },
      SpriteDef{64, {0.5f, 0.5f}});
}

// As large as the lobby tile shows it, so it stays sharp there.
Sprite LobbyIcon() { return Ui("lobby_icon", [] { return MakeCrate(160, false); }); }

// Size and colour are all in the name: a 200 by 80 button starts with "button_200x80_", and each
// new combination adds another picture to the library.
Sprite Button(int w, int h, Color color) {
  return Ui("button_" + std::to_string(w) + "x" + std::to_string(h) + "_" + Hex(color),
            [=] { return MakeButton(w, h, color); });
}
// The size is fixed at 150, so the name needs only the icon and the colour.
Sprite IconButton(Icon icon, Color color) {
  return Ui("icon_" + std::string(IconName(icon)) + "_" + Hex(color), [=] { return MakeIconButton(150, icon, color); });
}
Sprite Panel(int w, int h) {
  return Ui("panel_" + std::to_string(w) + "x" + std::to_string(h), [=] { return MakePanel(w, h); });
}
Sprite StickRing() { return Ui("stick_ring", [] { return MakeJoystickRing(300); }); }
Sprite StickKnob() { return Ui("stick_knob", [] { return MakeJoystickKnob(140); }); }
Sprite Coin() { return Ui("coin", [] { return MakeCoinIcon(80); }); }
Sprite WhiteBlock() { return Ui("white", [] { return Image(8, 8, PackRgba(255, 255, 255, 255)); }); }

}  // namespace mg::pushbox::art
