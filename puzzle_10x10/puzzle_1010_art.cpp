/*
 * Draws the puzzle's pictures in code and hands them out as shared sprites. Each sprite function
 * passes a name and a drawing function to Cached, which asks the sprite library for that name, so
 * a picture is drawn only when it is not there yet. Bricks are named by colour, the rest by fixed
 * words. LobbyIcon paints its tile from the same colours and shapes.
 */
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

// The name alone decides which picture comes back: two drawings under one name would share
// whichever was made first, so a drawing that varies needs its variation in the name.
Sprite Cached(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate("puzzle1010." + name, make);
}

}  // namespace

Color BrickColor(int colorIndex) {
  // Red, orange, yellow, green, blue, purple: six that stay apart at a glance.
  constexpr int kPick[6] = {0, 1, 2, 3, 5, 6};
  // Wraps any index into 0 to 5, negative ones too: 7 gives 1, and -1 gives -1 + 6 = 5, which
  // picks palette entry 6.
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

Sprite LobbyIcon() {
  return Cached("lobby_icon", [] {
    constexpr int kCells = 3;
    constexpr int cell = 52;
    constexpr int pad = 12;
    // 3 * 52 + 2 * 12 = 180 pixels; the cell in column 2 then starts at 12 + 104 = 116.
    constexpr int side = kCells * cell + 2 * pad;
    Image image(side, side, 0);
    Painter p(image);
    p.FillRoundedRect({0, 0, side, side}, 26, Paint::Solid(kBoardBack));
    // A settled L of five and a bar of two, with the preview lit where the next figure would
    // complete the rows: the board as the player knows it, one move from a clear.
    constexpr const char* kRows[kCells] = {"r.b", "r.b", "rrr"};
    // Four pixels smaller than the cell and drawn 2 in from its corner below, which leaves an even
    // gap round it.
    const Image empty = MakeRoundedBox(cell - 4, cell - 4, kCellBack, 10, 0.05f, 0.08f);
    const Image lit = MakeRoundedBox(cell - 4, cell - 4, Color::White().WithAlpha(0.55f), 10, 0, 0);
    const Image red = MakeBlockCell(cell, BrickColor(0));
    const Image blue = MakeBlockCell(cell, BrickColor(4));
    for (int row = 0; row < kCells; ++row) {
      for (int column = 0; column < kCells; ++column) {
        Vec2 at{static_cast<float>(pad + column * cell), static_cast<float>(pad + row * cell)};
        switch (kRows[row][column]) {
          case 'r': p.DrawImage(red, at); break;
          case 'b': p.DrawImage(blue, at); break;
          default:
            p.DrawImage(empty, at + Vec2{2, 2});
            p.DrawImage(lit, at + Vec2{2, 2});
        }
      }
    }
    return image;
  });
}

}  // namespace mg::puzzle1010::art
