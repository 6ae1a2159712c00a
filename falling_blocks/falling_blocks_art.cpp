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

// The frame's margin around the cells, whole pixels.
constexpr int kMarginPixels = static_cast<int>(kBoardMargin * kCellPixels + 0.5f);
// The frame's nine-slice borders: the outer rounding, the cream band (thicker at the bottom)
// and the back's rounded corners all lie within 25 pixels of the edge, so everything further
// in is plain back and stretches freely.
constexpr int kFrameBorder = 28;

// The frame, its cream band and the dark back, drawn at the smallest size that holds the
// borders; the board stretches it to its own size.
Image MakeBoardFrame() {
  const int side = 2 * kFrameBorder + 8;
  Image image(side, side);
  Painter p(image);
  const float s = static_cast<float>(side), m = static_cast<float>(kMarginPixels);
  p.FillRoundedRect({0, 0, s, s}, m + 6, Paint::Solid(kFrameEdge));
  p.FillRoundedRect({2, 2, s - 4, s - 7}, m + 4, Paint::Solid(kFrame));
  p.FillRoundedRect({m - 3, m - 3, s - 2 * m + 6, s - 2 * m + 6}, 8, Paint::Solid(kBoardBack));
  image.border = NineSlice::Uniform(kFrameBorder);
  return image;
}

// A faint square in every cell lets the eye count columns without drawing lines. The empty
// pixels carry the squares' own colour at zero alpha: filtering at a square's edge then fades
// its alpha only, and the square blends onto the back as if painted there.
Image MakeCellRow(Color cell) {
  using ELuoSiBlockRules::kMaxColumns;
  Image image(kMaxColumns * kCellPixels, kCellPixels, PackColor(cell.WithAlpha(0)));
  Painter p(image);
  for (int c = 0; c < kMaxColumns; ++c)
    p.FillRoundedRect({c * kCellPixels + 3.0f, 3, kCellPixels - 6.0f, kCellPixels - 6.0f}, 6, Paint::Solid(cell));
  return image;
}

// The dashes under the spawn rows, centred on the strip's middle line with clear rows above
// and below so filtering softens their edges as it would on the board.
Image MakeSpawnLine() {
  const int w = ELuoSiBlockRules::kMaxColumns * kCellPixels;
  Image image(w, 8, PackColor(kTopLine.WithAlpha(0)));
  Painter p(image);
  const float fw = static_cast<float>(w);
  for (float x = 4; x < fw - 4; x += 24) p.FillRect({x, 2, std::min(14.0f, fw - 4 - x), 4}, Paint::Solid(kTopLine));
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

Sprite BoardFrame() {
  return Cached("board_frame", MakeBoardFrame, {.pixelsPerUnit = static_cast<float>(kCellPixels)});
}

Vec2 BoardFrameSize() {
  const float margin = 2.0f * kMarginPixels / kCellPixels;
  return {ELuoSiBlockRules::kMaxColumns + margin, ELuoSiBlockRules::kMaxRows + margin};
}

Sprite CellRow(bool spawnRow) {
  const float ppu = static_cast<float>(kCellPixels);
  if (spawnRow) return Cached("spawn_cell_row", [] { return MakeCellRow(kSpawnCellBack); }, {.pixelsPerUnit = ppu});
  return Cached("cell_row", [] { return MakeCellRow(kCellBack); }, {.pixelsPerUnit = ppu});
}

Sprite SpawnLine() { return Cached("spawn_line", MakeSpawnLine, {.pixelsPerUnit = static_cast<float>(kCellPixels)}); }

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
