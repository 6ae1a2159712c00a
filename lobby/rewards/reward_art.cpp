/*
 * Draws the reward pictures by way of Get, which puts "rewards." before the name and gives the
 * sprite library a function that makes the image. A name must stand for one look, since pictures
 * are shared by name; that is why the two rung cards have a name each.
 */
#include "lobby/rewards/reward_art.h"

#include <functional>
#include <string>

#include "runtime/art/painter.h"
#include "runtime/art/palette.h"
#include "runtime/art/ui_kit.h"
#include "runtime/render/sprite_library.h"

namespace mg::RewardArt {
namespace {

// The card, its glow and its veil share this side and the radius, so the overlays' corners follow
// the card's.
constexpr int kSide = 120;
constexpr float kRadius = 30;

Sprite Get(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate("rewards." + name, make);
}

}  // namespace

Sprite RungCard(bool bigPrize) {
  if (bigPrize) return Get("rung_big", [] { return MakeRoundedBox(kSide, kSide, Color::Rgb(0xffe2a8), kRadius, 0.3f, 0.12f); });
  return Get("rung", [] { return MakeRoundedBox(kSide, kSide, Color::Rgb(0xfff1d6), kRadius, 0.3f, 0.1f); });
}

Sprite ClaimGlow() {
  return Get("claim_glow", [] {
    Image image(kSide, kSide);
    Painter p(image);
    const Rect r{0, 0, kSide, kSide};
    p.FillRoundedRect(r, kRadius, Paint::Solid(palette::kCoinGold.WithAlpha(0.2f)));
    p.StrokeRoundedRect(r, kRadius, 9, Paint::Solid(palette::kCoinGold));
    // The 40 pixel border is wider than the 30 pixel radius, so the corners stay unstretched and
    // only the middle 40 of 120 pixels grows.
    image.border = NineSlice::Uniform(40);
    return image;
  });
}

Sprite ClaimedVeil() {
  return Get("claimed_veil", [] {
    Image image(kSide, kSide);
    Painter p(image);
    p.FillRoundedRect({0, 0, kSide, kSide}, kRadius, Paint::Solid(Color::Rgb(0x5b5147, 0.5f)));
    image.border = NineSlice::Uniform(40);
    return image;
  });
}

Sprite Glow() { return Get("glow", [] { return MakeGlow(160, palette::kCoinGold); }); }

Sprite Tile() { return Get("tile", [] { return MakeRoundedBox(kSide, kSide, Color::White(), 28, 0.15f, 0.12f); }); }

}  // namespace mg::RewardArt
