#include "puzzle_10x10/puzzle_1010_art.h"

#include <functional>
#include <string>

#include "runtime/art/game_sprites.h"
#include "runtime/art/painter.h"
#include "runtime/art/palette.h"
#include "runtime/art/ui_kit.h"
#include "runtime/render/sprite_library.h"

namespace mg::puzzle1010::art {
namespace {

constexpr Color kCellBack = Color::Rgb(0x3a4b6d);
constexpr Color kBoardBack = Color::Rgb(0x2f3e5c);

std::string Key(Color c) { return std::to_string(PackColor(c)); }

Sprite Cached(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate("puzzle1010." + name, make);
}

}  // namespace

Color BrickColor(int colorIndex) {
  // Red, orange, yellow, green, blue, purple: six that stay apart at a glance.
  constexpr int kPick[6] = {0, 1, 2, 3, 5, 6};
  int i = ((colorIndex % 6) + 6) % 6;
  return palette::kBlocks[static_cast<size_t>(kPick[i])];
}

Sprite Brick(int colorIndex) {
  Color color = BrickColor(colorIndex);
  return Cached("brick." + Key(color), [color] { return MakeBlockCell(96, color); });
}

Sprite EmptyCell() {
  return Cached("cell", [] { return MakeRoundedBox(84, 84, kCellBack, 14, 0.05f, 0.08f); });
}

Sprite Highlight() {
  return Cached("highlight", [] { return MakeRoundedBox(84, 84, Color::White().WithAlpha(0.55f), 14, 0, 0); });
}

Sprite BoardFrame() {
  return Cached("frame", [] { return MakeRoundedBox(200, 200, kBoardBack, 36, 0.08f, 0.1f); });
}

Sprite Glow() {
  return Cached("glow", [] { return MakeGlow(128, Color::White()); });
}

Sprite LineFlash() {
  return Cached("lineflash", [] { return MakeRoundedBox(120, 120, Color::White(), 30, 0, 0); });
}

Sprite Background() {
  return Cached("background", [] { return MakeGradient(64, 256); });
}

Sprite Button(Color color) {
  return Cached("button." + Key(color), [color] { return MakeButton(240, 120, color); });
}

Sprite Panel() {
  return Cached("panel", [] { return MakePanel(240, 240); });
}

Sprite RoundedBox(Color color) {
  return Cached("rounded." + Key(color), [color] { return MakeRoundedBox(120, 120, color, 36, 0, 0); });
}

Sprite IconImage(Icon icon, Color color) {
  return Cached("icon." + std::string(IconName(icon)) + "." + Key(color), [icon, color] { return MakeIcon(icon, 128, color); });
}

Sprite Coin() {
  return Cached("coin", [] { return MakeCoinIcon(128); });
}

}  // namespace mg::puzzle1010::art
