#pragma once
// The collection's small icon set, drawn from the painter's primitives. Each icon fits a
// square; drawn into a rectangle it keeps its proportions and centres in it.
#include <optional>
#include <string_view>

#include "runtime/art/painter.h"

namespace mg {

enum class Icon {
  Coin, Star, Heart, Gear, SoundOn, SoundOff, MusicOn, MusicOff, Play, Pause, Undo,
  ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Close, Check, Lock, Gift, Calendar, Share, Home, Trophy,
  Gem, Restart, Rotate,
};
constexpr int kIconCount = static_cast<int>(Icon::Rotate) + 1;

// Lower-case names ("coin", "sound_on", "arrow_left"), for resource paths and logs.
std::string_view IconName(Icon icon);
std::optional<Icon> IconFromName(std::string_view name);

// The colour an icon has when none is asked for: gold coin, star and trophy, red heart,
// white glyphs (they sit on coloured buttons).
Color DefaultIconColor(Icon icon);

// A size x size picture. `color` is the main colour; lighter and darker tones of it make the
// details, so one colour gives a whole icon.
Image MakeIcon(Icon icon, int size);
Image MakeIcon(Icon icon, int size, Color color);
// Draws the icon into `box` of an existing picture.
void DrawIcon(Painter& painter, Icon icon, Rect box, Color color);

}  // namespace mg
