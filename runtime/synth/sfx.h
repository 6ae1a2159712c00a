#pragma once
// The collection's sound effects, made on demand. Every effect is deterministic: the same kind
// and variant give the same samples. The variant number means:
//   Combo      the combo count (1, 2, 3 ...): each step sounds higher, up to two octaves;
//   MergePop   the size of what merged (0 smallest): larger things pop lower;
//   others     a small, repeatable change of pitch and noise, for names with numbered
//              variants ("..._destory0" to "..._destory2", camera flash 0 to 4).
#include <optional>
#include <string_view>

#include "runtime/synth/pcm_clip.h"

namespace mg {

enum class Sfx {
  ButtonClick,
  Coin,
  Step,
  Push,
  WinFanfare,
  Lose,
  Drop,
  Rotate,
  MoveTick,
  RowClear,
  MergePop,
  Bomb,
  Spawn,
  Combo,
  Error,
  Whoosh,
  Sparkle,
  ScoreTick,   // one tick of a counting-up score; loops cleanly
  Shutter,     // camera flash
  BallHit,
  PowerUp,     // a rising chime: skills ready, revive, level up
};
constexpr int kSfxCount = static_cast<int>(Sfx::PowerUp) + 1;

PcmClip MakeSfx(Sfx kind, int variant = 0);

// Lower-case names ("button_click", "win_fanfare"), for resource paths and logs.
std::string_view SfxName(Sfx kind);
std::optional<Sfx> SfxFromName(std::string_view name);

}  // namespace mg
