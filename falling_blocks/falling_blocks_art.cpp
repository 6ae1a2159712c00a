#include "falling_blocks/falling_blocks_art.h"

#include <cstdio>
#include <string>

#include "falling_blocks/board_rules.h"
#include "lobby/widgets.h"
#include "runtime/art/game_sprites.h"
#include "runtime/art/painter.h"
#include "runtime/art/palette.h"
#include "runtime/render/sprite_library.h"

namespace mg::fallingblocks::art {
namespace {

constexpr int kCellPixels = 48;  // board pictures: pixels per cell
constexpr Color kBoardBack = Color::Rgb(0x2f3e5c);
constexpr Color kCellBack = Color::Rgb(0x3a4b6d);
constexpr Color kSpawnCellBack = Color::Rgb(0x33425f);
constexpr Color kTopLine = Color::Rgb(0xff7a59, 0.85f);
constexpr Color kFrame = Color::Rgb(0xfff8ec);
constexpr Color kFrameEdge = Color::Rgb(0xf0d5a8);

std::string Hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", PackColor(c));
  return buf;
}

Sprite Cached(const std::string& name, const std::function<Image()>& make, SpriteDef def = {}) {
  return SpriteLibrary::Instance().GetOrCreate("fallingblocks." + name, make, def);
}

Image MakeBoard() {
  using ELuoSiBlockRules::kMaxColumns;
  using ELuoSiBlockRules::kMaxRows;
  using ELuoSiBlockRules::kNormalRows;
  int margin = static_cast<int>(kBoardMargin * kCellPixels + 0.5f);
  int w = kMaxColumns * kCellPixels + 2 * margin;
  int h = kMaxRows * kCellPixels + 2 * margin;
  Image image(w, h);
  Painter p(image);
  float fw = static_cast<float>(w), fh = static_cast<float>(h), m = static_cast<float>(margin);
  p.FillRoundedRect({0, 0, fw, fh}, m + 6, Paint::Solid(kFrameEdge));
  p.FillRoundedRect({2, 2, fw - 4, fh - 7}, m + 4, Paint::Solid(kFrame));
  p.FillRoundedRect({m - 3, m - 3, fw - 2 * m + 6, fh - 2 * m + 6}, 8, Paint::Solid(kBoardBack));
  // A faint square in every cell lets the eye count columns without drawing lines. The two
  // spawn rows at the top (picture rows from the top edge) are darker, with a line under them:
  // a shape shows there as soon as it appears, and a stack reaching the line ends the game.
  const int spawnRows = kMaxRows - kNormalRows;
  for (int c = 0; c < kMaxColumns; ++c) {
    for (int r = 0; r < kMaxRows; ++r) {
      Rect cell{m + c * kCellPixels + 3.0f, m + r * kCellPixels + 3.0f, kCellPixels - 6.0f, kCellPixels - 6.0f};
      p.FillRoundedRect(cell, 6, Paint::Solid(r < spawnRows ? kSpawnCellBack : kCellBack));
    }
  }
  const float line = m + spawnRows * kCellPixels;
  for (float x = m + 4; x < fw - m - 4; x += 24)
    p.FillRect({x, line - 2, std::min(14.0f, fw - m - 4 - x), 4}, Paint::Solid(kTopLine));
  return image;
}

Image MakePreviewFrame() {
  Image image(5 * kCellPixels, 4 * kCellPixels);
  Painter p(image);
  float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  p.FillRoundedRect({0, 0, w, h}, 20, Paint::Solid(kFrameEdge));
  p.FillRoundedRect({2, 2, w - 4, h - 7}, 18, Paint::Solid(kFrame));
  p.FillRoundedRect({10, 10, w - 20, h - 22}, 12, Paint::Solid(kBoardBack));
  return image;
}

}  // namespace

Sprite Block(int colorIndex) {
  Color color = palette::Block(colorIndex);
  return Cached("block." + Hex(color), [color] { return MakeBlockCell(64, color); }, {.pixelsPerUnit = 64});
}

Sprite GhostCell() {
  return Cached("ghost", [] {
    constexpr int side = 64;
    Image image(side, side, 0);
    Painter p(image);
    // Inset like a block's body, so the outline traces where the block will sit.
    const Rect body{3, 3, side - 6.0f, side - 6.0f};
    p.FillRoundedRect(body, 9, Paint::Solid(Color::White().WithAlpha(0.25f)));
    p.StrokeRoundedRect(body, 9, 10, Paint::Solid(Color::White()));
    return image;
  }, {.pixelsPerUnit = 64});
}

Sprite Board() { return Cached("board", MakeBoard, {.pixelsPerUnit = static_cast<float>(kCellPixels)}); }

Sprite PreviewFrame() {
  return Cached("preview", MakePreviewFrame, {.pixelsPerUnit = static_cast<float>(kCellPixels)});
}

Sprite LobbyIcon() {
  // A T of four cells, as it would fall: three across, one on top.
  return Cached("lobby_icon", [] {
    constexpr int cell = 56;
    constexpr int side = 3 * cell + 8;  // square, the T in its middle
    constexpr float top = (side - 2 * cell) / 2.0f;
    Image image(side, side, 0);
    Painter p(image);
    const Image block = MakeBlockCell(cell, palette::Block(4));
    p.DrawImage(block, {4.0f + cell, top});
    for (int c = 0; c < 3; ++c) p.DrawImage(block, {4.0f + c * cell, top + cell});
    return image;
  });
}

Sprite WhiteCell() {
  return Cached("white", [] { return Image(16, 16, PackColor(Color::White())); }, {.pixelsPerUnit = 16});
}

// The lobby's own pictures, so the two screens share one copy of each in the atlas.
Sprite Button(Color color) { return ui::ButtonSprite(color); }
Sprite RoundedBox(Color color) { return ui::RoundedSprite(color); }
Sprite Panel() { return ui::PanelSprite(); }
Sprite IconImage(Icon icon, Color color) { return ui::IconSprite(icon, color); }
Sprite Coin() { return ui::CoinSprite(); }

}  // namespace mg::fallingblocks::art
